#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kavelo {

namespace {

// Cuts the file back to size; an error here (an I/O error on top of the failed write) leaves
// the part in the file.
void CutBack(int fd, off_t size) {
  if (::ftruncate(fd, size) != 0) return;
}

}  // namespace

bool PrinterPort::WaitWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  if (::poll(&p, 1, kWaitStepMs) > 0) return true;
  return KeepWaiting();
}

bool PrinterPort::KeepWaiting() {
  return !waitHook_ || waitHook_();
}

FilePrinterPort::FilePrinterPort(std::string path, Mode mode)
    : path_(std::move(path)), mode_(mode) {}

FilePrinterPort::~FilePrinterPort() {
  Close();
}

bool FilePrinterPort::Open() {
  if (fd_ >= 0) return true;
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  if (mode_ == Mode::kReplace && !emptied_) flags |= O_TRUNC;
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ >= 0) emptied_ = true;
  return fd_ >= 0;
}

bool FilePrinterPort::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  struct stat st;
  const bool regular = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  const off_t before = regular ? st.st_size : 0;
  BeginWrite(bytes.size());
  while (WriteLeft() > 0) {
    ssize_t w = ::write(fd_, bytes.data() + WrittenOfWrite(), WriteLeft());
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN && WaitWritable(fd_)) continue;
    if (w <= 0) {
      // Nothing of this Write stays, so that the same bytes can be written again.
      if (regular && WrittenOfWrite() > 0) CutBack(fd_, before);
      Close();
      return false;
    }
    Took(static_cast<std::size_t>(w));
  }
  return true;
}

void FilePrinterPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FilePrinterPort::Finish() {
  if (fd_ < 0) return false;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0;
}

}  // namespace kavelo
