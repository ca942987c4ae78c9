#pragma once
// One print of a list: the print window on the desktop, the printer target opened
// (OpenPrinterTarget), the decoded start sequence, the list's lines on their pages, the end of
// the last page and the decoded reset sequence. The bytes are gathered and written in blocks.
//
// While it prints, and while the printer keeps it waiting (a printer is slower than the
// program; off line; a command that does not read or does not end), it looks for the user
// every 50 ms: Esc, Enter or the window's push button ask AskContinueAfterEsc. Abbruch there
// stops the list where the printer is: the line it is printing is finished, the lines
// gathered after it are dropped, the page is ended with its form feed and the reset sequence
// is sent, so the printer is left clean (a command then gets its input closed and may end by
// itself). Only a printer that takes no byte for kStopWaitSteps waiting steps after Abbruch
// is given up on: the port is closed (a command is stopped) and TellRestNotSent says that
// the rest was not sent. A list stopped before any byte reached the printer sends nothing. A target
// that cannot be opened or written asks AskRetryPrinter: OK opens it again and writes the same
// block again (a file or device) or prints the list again from its start (a command, which took
// only part of the bytes; not when the user had stopped the list); Abbruch ends the print without
// sending more.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/printer_port.h"
#include "print/print_page.h"

namespace kavelo {

class TPrintWindow;

enum class PrintOutcome {
  kPrinted,          // every byte reached the printer
  kStoppedByUser,    // Abbruch after Esc: the page ended, the reset sent
  kPrinterNotReady,  // Abbruch after "Drucker nicht bereit!"
};

class PrintJob {
 public:
  enum class State { kRunning, kStoppedByUser, kPrinterNotReady, kStartAgain };

  // Bytes gathered before they are written.
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::chrono::milliseconds kLookInterval{50};
  // Lines put between two readings of the clock: a line takes well under a microsecond, so
  // the look still comes within the interval, and the clock costs nothing on a long list.
  static constexpr int kLinesPerClockReading = 64;
  // Steps of the port's waiting (PrinterPort::kWaitStepMs each: 5 s) in which the printer
  // takes no byte, after Abbruch, before the print is given up on; also the time a command
  // gets to end after its input was closed.
  static constexpr int kStopWaitSteps = 50;

  // Sets the port's wait hook for the life of the job.
  PrintJob(PrinterPort& port, PrintPager& pager, TPrintWindow* window);
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob();

  // Opens the target and gathers the start bytes.
  void Begin(std::string_view startBytes);
  // Puts one line of the list on its page; false when the list is to stop (the user stopped
  // it, or the printer failed).
  bool Line(std::string_view text);
  // Keeps the next count lines on one page: when they do not fit on the page being filled but
  // do on a fresh one, that page is ended first. False when the list is to stop.
  bool KeepTogether(int count);
  // True when the next line opens a page (and so may need a heading repeated).
  bool OpensPage() const { return pager_.LinesOnPage() == 0; }

  // Ends the last page, sends the reset bytes and closes the target.
  void End(std::string_view resetBytes);

  State GetState() const { return state_; }
  bool Running() const { return state_ == State::kRunning; }

 private:
  // Writes the gathered bytes; false when they could not be written (state_ says why).
  bool Send();
  // Looks at the events waiting (now, or when kLookInterval has passed since the last look);
  // true when the user chose to stop.
  bool LookForUser(bool now);
  // The port's wait hook. Running: looks for the user; Abbruch stops the job and cuts the
  // Write in progress at the end of the line being printed. Stopping: false (giving up) once
  // the printer took nothing for kStopWaitSteps calls.
  bool KeepWaiting();
  // Where the bytes of buffer_ being written may stop after Abbruch, done of them sent: the
  // end of the line being printed (and the form feed right after it).
  std::size_t LineEndFrom(std::size_t done) const;
  // Stops the job at the user's word.
  void Stop();

  PrinterPort& port_;
  PrintPager& pager_;
  TPrintWindow* window_;
  std::string buffer_;
  State state_ = State::kRunning;
  bool gaveUp_ = false;        // the printer took nothing after Abbruch: nothing more is sent
  bool ending_ = false;        // the last page is on its way
  bool writing_ = false;       // buffer_ is being written
  std::size_t sentTotal_ = 0;  // bytes that reached the printer
  char lastSent_ = '\0';       // the last of them
  int stillSteps_ = 0;         // waiting steps since the printer last took a byte
  std::size_t takenAtStep_ = 0;
  std::chrono::steady_clock::time_point nextLook_{};
  int linesToClock_ = 0;  // lines still put before Line reads the clock again
};

// Prints header's list, with name in the print window: produce is called with the job and puts the
// lines (it stops when Line returns false, and may be called again when the print starts over). The
// settings come from CatalogSettings(). Without a desktop (tests of the bytes) no window is shown.
PrintOutcome RunPrint(std::string_view name, const PageHeader& header,
                      const std::function<void(PrintJob&)>& produce);

// Today's date as the page header shows it: DD.MM.YYYY.
std::string PrintDate();

}  // namespace kavelo
