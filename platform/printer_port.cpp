#include "platform/printer_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform_state.h"

namespace kavelo {

FilePrinterPort::FilePrinterPort(std::string path) : path_(std::move(path)) {}

FilePrinterPort::~FilePrinterPort() {
  Close();
}

bool FilePrinterPort::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool FilePrinterPort::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      Close();  // a device that failed a write is not ready until it is opened again
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

void FilePrinterPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

PrinterPort& Lpt1() {
  static FilePrinterPort file(kLpt1FileName);
  return PlatformGlobals().lpt1 ? *PlatformGlobals().lpt1 : file;
}

void SetLpt1(PrinterPort* port) {
  PlatformGlobals().lpt1 = port;
}

}  // namespace kavelo
