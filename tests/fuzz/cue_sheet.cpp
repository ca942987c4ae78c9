// Fuzz target: any bytes as a cue sheet, read as import-cue reads one (our own pass over the
// lines, then libcue), each audio file taken as three minutes long.

#include <string_view>

#include "tools/kavelo-db/cue_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  ReadCueSheet(
      std::string_view(reinterpret_cast<const char*>(data), size),
      [](const std::string&, const std::string&) { return std::optional<int64_t>(13500); });
  return 0;
}
