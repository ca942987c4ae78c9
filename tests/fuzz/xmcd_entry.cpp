// Fuzz target: any bytes as a CDDB entry in the xmcd format, read as import-cddb reads one.

#include <string_view>

#include "disc/xmcd_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kavelo::ReadXmcd(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
