// kavelo-help: the help compiler. It turns the help texts (UTF-8 sources, help_source.h beside
// this file) into the help file the program reads (tv/help_file_format.h):
//   kavelo-help OUTPUT SOURCE...
// The sources are compiled in the order given. Every error is one line on standard error
// ("source:line: message") and the tool ends with 1 without touching OUTPUT; otherwise the
// file is written beside OUTPUT under a temporary name and renamed over it, so OUTPUT is
// always either the old or the new file, whole.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tools/kavelo-help/help_source.h"

namespace kavelo {
namespace {

constexpr int kFailed = 1;

bool ReadSource(const std::string& name, HelpSource& source) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  source.name = name;
  source.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const std::string& output, const std::string& bytes) {
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, output, error);
  if (error) std::filesystem::remove(temporary);
  return !error;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Aufruf: kavelo-help AUSGABE QUELLE...\n");
    return kFailed;
  }
  const std::string output = argv[1];
  std::vector<HelpSource> sources;
  for (int i = 2; i < argc; ++i) {
    HelpSource source;
    if (!ReadSource(argv[i], source)) {
      std::fprintf(stderr, "%s: Die Quelle ist nicht zu lesen.\n", argv[i]);
      return kFailed;
    }
    sources.push_back(std::move(source));
  }
  HelpCompileResult result = CompileHelpSources(sources);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!result.Ok()) return kFailed;
  if (!WriteWhole(output, WriteHelpFile(result.book))) {
    std::fprintf(stderr, "%s: Die Hilfedatei ist nicht zu schreiben.\n", output.c_str());
    return kFailed;
  }
  return 0;
}

}  // namespace
}  // namespace kavelo

int main(int argc, char** argv) {
  return kavelo::Run(argc, argv);
}
