#pragma once
// Where an export goes: a file, or standard output for "-". The text is collected in a
// buffer and written in large pieces; a text of kDirectBytes or more (a writer's own piece)
// goes to the file at once, after what waits before it.

#include <cstdio>
#include <string>
#include <string_view>

namespace kavelo {

class OutputFile {
 public:
  static constexpr std::size_t kPieceBytes = 1 << 20;
  static constexpr std::size_t kDirectBytes = 64 * 1024;

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens path ("-": standard output); false when it cannot be written.
  bool Open(const std::string& path);
  bool IsStdout() const { return file_ == stdout; }
  void Write(std::string_view text);
  // Writes what is pending and closes; false when a write failed on the way.
  bool Close();

 private:
  void Put(std::string_view text);
  void Drain();

  std::FILE* file_ = nullptr;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace kavelo
