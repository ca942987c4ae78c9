#include "engine/build_work_file.h"

#include "engine/build_errors.h"

namespace kavelo {

BuildWorkFile::~BuildWorkFile() {
  if (!file_) return;
  file_.reset();
  int error = 0;
  Files().Remove(kWorkFileName, &error);
}

void BuildWorkFile::Write(uint64_t offset, const void* data, std::size_t n) {
  if (!file_) {
    int error = 0;
    file_ = Files().Open(kWorkFileName, OpenMode::kCreate, &error);
    if (!file_) RaiseSortError(SortFailure::kCreate, indexName_);
  }
  if (!file_->WriteAt(offset, data, n)) RaiseSortError(SortFailure::kWrite, indexName_);
}

void BuildWorkFile::Read(uint64_t offset, void* data, std::size_t n) {
  std::size_t got = 0;
  if (!file_ || !file_->ReadAt(offset, data, n, &got) || got != n) {
    RaiseSortError(SortFailure::kRead, indexName_);
  }
}

}  // namespace kavelo
