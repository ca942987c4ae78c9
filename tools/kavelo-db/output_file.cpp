/*
 * Gathers small texts and hands them to stdio in the order they came; a failed write is remembered
 * until Close reports it, since Write returns nothing.
 */
#include "tools/kavelo-db/output_file.h"

namespace kavelo {

OutputFile::~OutputFile() {
  Close();
}

bool OutputFile::Open(const std::string& path) {
  file_ = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view text) {
  if (text.size() >= kDirectBytes) {
    // What waits goes out first, or the large text would overtake it.
    Drain();
    Put(text);
    return;
  }
  pending_.append(text);
  if (pending_.size() >= kPieceBytes) Drain();
}

void OutputFile::Put(std::string_view text) {
  if (file_ != nullptr && !text.empty() &&
      std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    failed_ = true;
  }
}

void OutputFile::Drain() {
  Put(pending_);
  pending_.clear();
}

bool OutputFile::Close() {
  if (file_ == nullptr) return !failed_;
  Drain();
  if (std::fflush(file_) != 0) failed_ = true;
  if (file_ != stdout && std::fclose(file_) != 0) failed_ = true;
  // A second Close, such as the destructor's, then only repeats the result.
  file_ = nullptr;
  return !failed_;
}

}  // namespace kavelo
