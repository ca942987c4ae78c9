#pragma once
// Where a print goes. The platform has no parallel port, so LPT1 is by default the file
// LPT1.PRN in the current folder (the catalogue's), made anew by each print. The environment
// variable KAVELO_PRINTER, or the setting "drucker" of the user's settings file, names another
// target:
//
//   KAVELO_PRINTER=/dev/usb/lp0     a device or file, written anew by each print
//   KAVELO_PRINTER='|lp -o raw'     a command: "/bin/sh -c <text after |>" gets the bytes on
//                                   its standard input
//
// The command is the user's own setting, run as written; nothing from the catalogue goes into
// it. Its standard output and error go to /dev/null, so that it cannot write over the screen.
// A command that cannot be started, ends before it took every byte, or exits with a status
// other than 0 counts as a printer that is not ready.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"
#include "platform/user_settings.h"

namespace kavelo {

inline constexpr const char* kLpt1FileName = "LPT1.PRN";
inline constexpr const char* kPrinterVariable = "KAVELO_PRINTER";

// A command run through /bin/sh -c for each print. Open starts it with a pipe as its standard
// input; Finish closes the pipe and waits for it to end. While the command takes no bytes, or
// has not ended yet, the port waits with the wait hook; giving up stops the command (SIGTERM).
class CommandPrinterPort : public PrinterPort {
 public:
  explicit CommandPrinterPort(std::string command);
  ~CommandPrinterPort() override;

  bool Open() override;
  // False once the command has ended (it takes no more bytes).
  bool Ready() override;
  bool Write(std::string_view bytes) override;
  // Closes the pipe; a command still running is stopped.
  void Close() override;
  bool Finish() override;
  bool ResumesAfterFailure() const override { return false; }
  const std::string& Command() const { return command_; }

 private:
  // Closes the pipe and waits for the command to end (wait: with the wait hook; otherwise a
  // command still running is stopped at once); true when it exited with status 0 by itself.
  bool Reap(bool wait);

  std::string command_;
  int fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// The target a setting names: empty -> the file LPT1.PRN, "|command" -> the command, anything
// else -> that file or device. Files and devices are made anew (FilePrinterPort::kReplace).
std::unique_ptr<PrinterPort> PrinterTargetFor(std::string_view setting);

// The setting that names the target: variable (the value of KAVELO_PRINTER, nullptr when it
// is not set), else the setting "drucker" of the user's settings file.
std::string PrinterSetting(const char* variable, const UserSettings& settings);

// The target of the next print: what PrinterSetting names for the environment and the user's
// settings file (platform/user_settings.h), unless a test has set a factory.
std::unique_ptr<PrinterPort> OpenPrinterTarget();
// For tests: every OpenPrinterTarget calls factory; an empty one goes back to the setting.
void SetPrinterTargetFactory(std::function<std::unique_ptr<PrinterPort>()> factory);

}  // namespace kavelo
