#pragma once
// The sort's work file "843~~567.$$$" in the current folder: created when the first sorted run
// has to leave memory, deleted when the build ends (also after a failure). Builds that run side
// by side each have their own: the first one keeps that name, the n-th after it counts the
// number up by n ("843~~568.$$$", "843~~569.$$$", ...). A check that only
// reads (the engine's read-only switch, which a write-protected catalogue needs) must not write
// into the catalogue's folder: it keeps the work file in the system's temporary folder
// ($TMPDIR, else /tmp) under a name with the process number and a random part, so two checks
// never share one. Either file is created exclusively with mode 0600, never through a link
// left at its name: in the catalogue's folder whatever stands at the name is removed first
// (CreateFreshFile); in the shared temporary folder a name that is taken is never touched and
// another random part is tried. Its layout is the
// build's own: two regions of N pairs each (sort_pair.h), region 0 from offset 0 and region 1
// from offset N * pair size. The runs written while collecting lie in region 0, one after the
// other; a merge pass reads the runs of one region and writes its longer runs into the other
// one (the second region is used only when the runs need more than one merge, or when all
// pairs are asked for by position).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kavelo {

inline constexpr char kWorkFileName[] = "843~~567.$$$";

// The most builds that run side by side, each with a work file of its own.
inline constexpr int kMaxWorkFiles = 16;

// The name of work file number (0 .. kMaxWorkFiles - 1): kWorkFileName with its number
// "567" counted up by number.
std::string WorkFileName(int number);

// Where the work file number of a build or check started now is made: WorkFileName(number) in
// the current folder, or with the read-only switch "kavelo-<process>-<random>-" and that name
// in the temporary folder (a new random part at every call).
std::string WorkFilePath(int number = 0);

class BuildWorkFile {
 public:
  // indexName names the index being built in the messages; number picks the name
  // (WorkFilePath).
  explicit BuildWorkFile(std::string indexName, int number = 0)
      : indexName_(std::move(indexName)), number_(number) {}
  BuildWorkFile(const BuildWorkFile&) = delete;
  BuildWorkFile& operator=(const BuildWorkFile&) = delete;
  // Closes and deletes the file if it was created.
  ~BuildWorkFile();

  // Writes n bytes at offset, creating the file first; a failure raises the sort's error.
  void Write(uint64_t offset, const void* data, std::size_t n);
  // Reads exactly n bytes at offset; a failure or a short read raises the sort's error.
  void Read(uint64_t offset, void* data, std::size_t n);

 private:
  std::string indexName_;
  int number_;
  std::string path_;
  std::unique_ptr<File> file_;
};

}  // namespace kavelo
