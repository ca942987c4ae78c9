/*
 * Keeps the sort's overflow data in a file that exists only if something was written. The first
 * Write picks a path and creates the file, Read takes data back from it, and the destructor closes
 * and deletes it. The read-only setting decides both where the file lies and how a name already in
 * use is handled.
 */
#include "engine/build_work_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/build_errors.h"
#include "engine/engine_settings.h"

namespace kavelo {

namespace {

// Names tried in the temporary folder before the creation is given up.
constexpr int kTemporaryNameTries = 16;

// The digits of kWorkFileName that WorkFileName counts up.
constexpr std::size_t kNumberAt = 5;
// Must equal the digits that stand in kWorkFileName. Numbers 0 to 15 give 567 to 582, three digits
// each, so the replacement keeps the name's length.
constexpr int kFirstNumber = 567;

// A generator per thread: checks of two index files may make their work files at once.
std::string RandomPart() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// path receives the name tried last, which on success is the file the destructor has to delete.
std::unique_ptr<File> CreateWorkFile(int number, std::string* path, int* error) {
  *path = WorkFilePath(number);
  if (!Settings().readOnly) return CreateFreshFile(*path, error);
  std::unique_ptr<File> file = Files().Open(*path, OpenMode::kCreateNew, error);
  // Only a taken name is worth another random part; other errors end the attempts at once.
  // Counting from 1 includes the try above.
  for (int i = 1; !file && *error == EEXIST && i < kTemporaryNameTries; ++i) {
    *path = WorkFilePath(number);
    file = Files().Open(*path, OpenMode::kCreateNew, error);
  }
  return file;
}

}  // namespace

std::string WorkFileName(int number) {
  std::string name = kWorkFileName;
  const std::string digits = std::to_string(kFirstNumber + number);
  name.replace(kNumberAt, digits.size(), digits);
  return name;
}

std::string WorkFilePath(int number) {
  if (!Settings().readOnly) return WorkFileName(number);
  // On an error the returned path is empty, and that is what is tested, so the error code itself
  // is not needed.
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
  if (folder.empty()) folder = "/tmp";
  return (folder / ("kavelo-" + std::to_string(::getpid()) + "-" + RandomPart() + "-" +
                    WorkFileName(number)))
      .string();
}

BuildWorkFile::~BuildWorkFile() {
  if (!file_) return;
  // The file is closed before its name is removed. A failed removal is not reported.
  file_.reset();
  int error = 0;
  Files().Remove(path_, &error);
}

void BuildWorkFile::Write(uint64_t offset, const void* data, std::size_t n) {
  if (!file_) {
    int error = 0;
    file_ = CreateWorkFile(number_, &path_, &error);
    // file_ stays null after a failed creation, so the destructor does not delete what another
    // owner may have at that path.
    if (!file_) RaiseSortError(SortFailure::kCreate, indexName_);
  }
  if (!file_->WriteAt(offset, data, n)) RaiseSortError(SortFailure::kWrite, indexName_);
}

void BuildWorkFile::Read(uint64_t offset, void* data, std::size_t n) {
  std::size_t got = 0;
  // Reading before the first Write is a read error as well, as there is no file yet.
  if (!file_ || !file_->ReadAt(offset, data, n, &got) || got != n) {
    RaiseSortError(SortFailure::kRead, indexName_);
  }
}

}  // namespace kavelo
