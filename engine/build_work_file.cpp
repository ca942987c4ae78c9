/*
 * Gives an index build disk space for sorted runs, addressed by byte offset. The first Write
 * creates the file, so a build that never writes leaves no trace, and a Read before any Write is a
 * sort error.
 */
#include "engine/build_work_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/build_errors.h"
#include "engine/engine_settings.h"

namespace kavelo {

std::string WorkFilePath() {
  if (!Settings().readOnly) return kWorkFileName;
  std::error_code ignored;
  // On failure the path comes back empty instead of throwing, and /tmp takes over.
  std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
  if (folder.empty()) folder = "/tmp";
  return (folder / ("kavelo-" + std::to_string(::getpid()) + "-" + kWorkFileName)).string();
}

BuildWorkFile::~BuildWorkFile() {
  if (!file_) return;
  file_.reset();
  // The removal's error is dropped, because this destructor may run while a sort error is already
  // unwinding.
  int error = 0;
  Files().Remove(path_, &error);
}

void BuildWorkFile::Write(uint64_t offset, const void* data, std::size_t n) {
  if (!file_) {
    int error = 0;
    // The path is kept so that the destructor deletes the very file created here.
    path_ = WorkFilePath();
    file_ = Files().Open(path_, OpenMode::kCreate, &error);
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
