// Fuzz target: terminal bytes of any kind fed to the input decoder in pieces at advancing
// times, every event taken and every pending sequence resolved.

#include "platform/input_decoder.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  InputDecoder decoder;
  InputEvent event;
  int64_t now = 0;
  size_t at = 0;
  while (at < size) {
    // Each piece starts with a byte that gives its length and the time that passes after it.
    size_t length = 1 + data[at] % 16;
    now += data[at] >> 4;
    ++at;
    size_t take = length < size - at ? length : size - at;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + at), take), now);
    at += take;
    while (decoder.Next(event)) {
    }
    decoder.Tick(now);
  }
  now += 10 * kDefaultEscDelayMs;
  decoder.Tick(now);
  while (decoder.Next(event)) {
  }
  decoder.TakeBells();
  return 0;
}
