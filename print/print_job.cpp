#include "print/print_job.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "platform/console.h"
#include "platform/printer_target.h"
#include "print/print_window.h"
#include "print/printer_guards.h"
#include "print/printer_sequence.h"
#include "store/settings_file.h"
#include "tv/desktop.h"
#include "tv/program.h"

namespace kavelo {

PrintJob::PrintJob(PrinterPort& port, PrintPager& pager, TPrintWindow* window)
    : port_(port), pager_(pager), window_(window) {
  port_.SetWaitHook([this] { return KeepWaiting(); });
}

PrintJob::~PrintJob() {
  port_.SetWaitHook(nullptr);
}

void PrintJob::Begin(std::string_view startBytes) {
  while (!port_.Open()) {
    if (!AskRetryPrinter()) {
      state_ = State::kPrinterNotReady;
      return;
    }
  }
  buffer_.append(startBytes);
}

bool PrintJob::Line(std::string_view text) {
  if (!Running()) return false;
  if (linesToClock_-- <= 0 && LookForUser(false)) {
    Stop();
    return false;
  }
  pager_.AppendLine(buffer_, text);
  if (buffer_.size() >= kBlockSize) Send();
  return Running();
}

bool PrintJob::KeepTogether(int count) {
  if (!Running()) return false;
  const int left = pager_.LinesLeft();
  if (left >= 0 && left < count && count <= pager_.LinesOnFreshPage()) pager_.BreakPage(buffer_);
  return true;
}

void PrintJob::End(std::string_view resetBytes) {
  if (state_ != State::kRunning && state_ != State::kStoppedByUser) return;
  if (gaveUp_) {
    port_.Close();
    return;
  }
  bool sentWhole = false;
  if (state_ == State::kRunning) {
    ending_ = true;
    pager_.AppendEnd(buffer_);
    buffer_.append(resetBytes);
    if (window_ != nullptr) window_->SetPage(pager_.Page());
    const std::size_t size = buffer_.size();
    const std::size_t before = sentTotal_;
    if (!Send()) return;
    sentWhole = sentTotal_ - before == size;
  }
  // Stopped before or during the last block: the page the printer is on is ended and the
  // printer reset, unless that block went out whole. A list stopped before any byte reached
  // the printer sends nothing.
  if (state_ == State::kStoppedByUser && !sentWhole) {
    buffer_.clear();
    if (sentTotal_ == 0) {
      port_.Close();
      return;
    }
    if (lastSent_ != kFormFeed) buffer_ += kFormFeed;
    buffer_.append(resetBytes);
    if (!Send()) return;
  }
  // A command gets its time to end from here on.
  stillSteps_ = 0;
  // What the printer got is unknown: the whole list again, or nothing more (a list the user
  // stopped is not printed again).
  if (!port_.Finish() && Running()) {
    state_ = AskRetryPrinter() ? State::kStartAgain : State::kPrinterNotReady;
  }
}

bool PrintJob::Send() {
  for (;;) {
    writing_ = true;
    const bool written = port_.Write(buffer_);
    writing_ = false;
    if (written) break;
    if (gaveUp_) {
      port_.Close();
      TellRestNotSent();
      return false;
    }
    if (!AskRetryPrinter()) {
      state_ = State::kPrinterNotReady;
      port_.Close();
      return false;
    }
    if (!port_.ResumesAfterFailure()) {
      // The list again from its start, unless the user has stopped it.
      if (Running()) state_ = State::kStartAgain;
      port_.Close();
      return false;
    }
    port_.Open();  // when it fails, the Write fails and the question comes again
  }
  // All of buffer_, or after Abbruch its part up to the end of the line being printed.
  const std::size_t sent = std::min(port_.WrittenOfWrite(), buffer_.size());
  if (sent > 0) {
    sentTotal_ += sent;
    lastSent_ = buffer_[sent - 1];
  }
  buffer_.clear();
  return true;
}

bool PrintJob::LookForUser(bool now) {
  linesToClock_ = kLinesPerClockReading - 1;
  const auto time = std::chrono::steady_clock::now();
  if (!now && time < nextLook_) return false;
  nextLook_ = time + kLookInterval;
  // The page being printed: the next one once a page is full, until the list ends.
  const bool nextPage = !ending_ && pager_.LinesOnPage() == 0;
  if (window_ != nullptr) window_->SetPage(pager_.Page() + (nextPage ? 1 : 0));
  TProgram* app = TProgram::application;
  if (app == nullptr) return false;
  TEvent event;
  while (app->PollEvent(event)) {
    if (window_ != nullptr) window_->HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmCancel && !AskContinueAfterEsc()) {
      return true;
    }
  }
  // What changed on the screen shows while the printer keeps the job waiting.
  if (now && HasConsole()) TheConsole().Flush();
  return false;
}

bool PrintJob::KeepWaiting() {
  if (state_ == State::kStoppedByUser) {
    // What changed on the screen (the question closed) shows while the printer finishes.
    if (HasConsole()) TheConsole().Flush();
    const std::size_t taken = port_.Taken();
    if (taken != takenAtStep_) {
      takenAtStep_ = taken;
      stillSteps_ = 0;
      return true;
    }
    if (++stillSteps_ < kStopWaitSteps) return true;
    gaveUp_ = true;
    return false;
  }
  if (!LookForUser(true)) return true;
  Stop();
  if (writing_) port_.EndWriteAt(LineEndFrom(port_.WrittenOfWrite()));
  return true;
}

void PrintJob::Stop() {
  state_ = State::kStoppedByUser;
  takenAtStep_ = port_.Taken();
  stillSteps_ = 0;
}

std::size_t PrintJob::LineEndFrom(std::size_t done) const {
  const bool atLineStart = done == 0
                               ? sentTotal_ == 0 || lastSent_ == '\n' || lastSent_ == kFormFeed
                               : buffer_[done - 1] == '\n' || buffer_[done - 1] == kFormFeed;
  std::size_t end = done;
  if (!atLineStart) {
    const std::size_t lineFeed = buffer_.find('\n', done);
    end = lineFeed == std::string::npos ? buffer_.size() : lineFeed + 1;
  }
  // A line that filled its page takes the page's form feed with it.
  if (end > 0 && end < buffer_.size() && buffer_[end] == kFormFeed && buffer_[end - 1] == '\n') {
    ++end;
  }
  return end;
}

PrintOutcome RunPrint(std::string_view name, const PageHeader& header,
                      const std::function<void(PrintJob&)>& produce) {
  const SettingsRecord& settings = CatalogSettings();
  const std::string startBytes = DecodeControlSequence(settings.StartSequence.View());
  const std::string resetBytes = DecodeControlSequence(settings.ResetSequence.View());
  std::unique_ptr<TPrintWindow> window;
  if (TProgram::deskTop != nullptr) {
    window = std::make_unique<TPrintWindow>(name);
    TProgram::deskTop->Insert(window.get());
  }
  PrintJob::State state = PrintJob::State::kStartAgain;
  while (state == PrintJob::State::kStartAgain) {
    std::unique_ptr<PrinterPort> port = OpenPrinterTarget();
    PrintPager pager(header, settings.LinesPerPage);
    PrintJob job(*port, pager, window.get());
    job.Begin(startBytes);
    if (job.Running()) produce(job);
    job.End(resetBytes);
    state = job.GetState();
  }
  if (window != nullptr) TProgram::deskTop->Remove(window.get());
  switch (state) {
    case PrintJob::State::kStoppedByUser:
      return PrintOutcome::kStoppedByUser;
    case PrintJob::State::kPrinterNotReady:
      return PrintOutcome::kPrinterNotReady;
    default:
      return PrintOutcome::kPrinted;
  }
}

std::string PrintDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

}  // namespace kavelo
