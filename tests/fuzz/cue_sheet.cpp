// Fuzz target: any bytes as a cue sheet, read as import-cue reads one (our own pass over the
// lines, then libcue), each audio file taken as three minutes long.
//
// libcue 2.2.1 leaks the part of a sheet it has parsed when the sheet does not parse in the
// end; the leak checker is paused around the reading (where the sanitizer is linked in), so
// that it reports what leaks of ours remain everywhere else. Our pass in front of libcue
// rejects almost every sheet libcue would fail on, so this rarely matters.

#include <optional>
#include <string>
#include <string_view>

#include "tools/kavelo-db/cue_reader.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  if (__lsan_disable != nullptr) __lsan_disable();
  ReadCueSheet(
      std::string_view(reinterpret_cast<const char*>(data), size),
      [](const std::string&, const std::string&) { return std::optional<int64_t>(13500); });
  if (__lsan_enable != nullptr) __lsan_enable();
  return 0;
}
