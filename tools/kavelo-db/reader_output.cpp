/*
 * Swaps descriptor 1 for a temporary file and later copies that file to the real output.
 * realStdout_ ties Begin to Finish: it holds the saved descriptor while output is collected and is
 * -1 otherwise, so Finish does nothing when no swap took place or when it is called again.
 */
#include "tools/kavelo-db/reader_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kavelo {

namespace {

constexpr std::size_t kCopyChunk = 1 << 20;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ReaderOutput::~ReaderOutput() {
  // The result is lost here; a caller that must know of a failed write calls Finish itself.
  Finish();
}

bool ReaderOutput::Begin() {
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    return true;
  }
  std::FILE* spool = std::tmpfile();
  if (spool == nullptr) return false;
  // Text buffered so far belongs to the real output; flushed after the swap it would land in the
  // file.
  std::fflush(stdout);
  realStdout_ = ::dup(STDOUT_FILENO);
  bool ok = realStdout_ >= 0 && ::dup2(::fileno(spool), STDOUT_FILENO) >= 0;
  std::fclose(spool);  // the descriptor 1 keeps the file
  if (!ok && realStdout_ >= 0) {
    ::close(realStdout_);
    realStdout_ = -1;
  }
  return ok;
}

bool ReaderOutput::Finish() {
  if (realStdout_ < 0) return true;
  // stdio may still hold text, and the file offset stands where writing ended, so both the flush
  // and the rewind have to come before reading back.
  bool ok = std::fflush(stdout) == 0 && ::lseek(STDOUT_FILENO, 0, SEEK_SET) == 0;
  std::vector<char> chunk(kCopyChunk);
  while (ok) {
    ssize_t n = ::read(STDOUT_FILENO, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    ok = WriteAll(realStdout_, chunk.data(), static_cast<std::size_t>(n));
  }
  ::dup2(realStdout_, STDOUT_FILENO);
  ::close(realStdout_);
  realStdout_ = -1;
  return ok;
}

}  // namespace kavelo
