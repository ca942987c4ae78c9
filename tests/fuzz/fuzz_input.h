#pragma once
// The entry point of every fuzz target, called by libFuzzer (make fuzz) or by the replay
// driver that runs the kept corpus as a regression test (make test). A target returns 0 and
// must not crash, hang or trip a sanitizer on any input.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kavelo::fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace kavelo::fuzz
