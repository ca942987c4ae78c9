#include "print/print_job.h"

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
    state_ = State::kStoppedByUser;
    return false;
  }
  pager_.AppendLine(buffer_, text);
  if (buffer_.size() >= kBlockSize) Send();
  return Running();
}

void PrintJob::End(std::string_view resetBytes) {
  if (state_ != State::kRunning && state_ != State::kStoppedByUser) return;
  if (gaveUp_) {
    port_.Close();
    return;
  }
  ending_ = true;
  pager_.AppendEnd(buffer_);
  buffer_.append(resetBytes);
  if (window_ != nullptr) window_->SetPage(pager_.Page());
  if (!Send()) return;
  // What the printer got is unknown: the whole list again, or nothing more (a list the user
  // stopped is not printed again).
  if (!port_.Finish() && Running()) {
    state_ = AskRetryPrinter() ? State::kStartAgain : State::kPrinterNotReady;
  }
}

bool PrintJob::Send() {
  while (!port_.Write(buffer_)) {
    if (gaveUp_) {
      port_.Close();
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
  if (!LookForUser(true)) return true;
  state_ = State::kStoppedByUser;
  gaveUp_ = true;
  return false;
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
