/*
 * Gathers text in pending_ and passes it to fwrite once 1 MiB has come together; a failed write is
 * remembered in failed_ until Close reports it.
 */
#include "tools/kavelo-db/output_file.h"

namespace kavelo {

namespace {

constexpr std::size_t kChunk = 1 << 20;

}  // namespace

OutputFile::~OutputFile() {
  Close();
}

bool OutputFile::Open(const std::string& path) {
  file_ = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kChunk) Drain();
}

void OutputFile::Drain() {
  if (file_ != nullptr && !pending_.empty() &&
      std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) {
    failed_ = true;
  }
  // Dropped even after a failed write, so the buffer cannot grow without end.
  pending_.clear();
}

bool OutputFile::Close() {
  if (file_ == nullptr) return !failed_;
  Drain();
  if (std::fflush(file_) != 0) failed_ = true;
  // Standard output is flushed but stays open.
  if (file_ != stdout && std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace kavelo
