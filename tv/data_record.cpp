/*
 * Copies texts and words to and from raw record bytes; the caller supplies a field of
 * PStrSize(capacity) or two bytes.
 */
#include "tv/data_record.h"

#include <algorithm>
#include <cstring>

namespace kavelo {

std::size_t PStrSize(int capacity) {
  return static_cast<std::size_t>(capacity) + 1;
}

void WritePStr(void* rec, int capacity, std::string_view text) {
  auto* bytes = static_cast<uint8_t*>(rec);
  // Capacity must be 0 to 255 for the length to fit its byte. "abc" with capacity 5 is stored as
  // 3, a, b, c, 0, 0.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity));
  bytes[0] = static_cast<uint8_t>(length);
  std::memcpy(bytes + 1, text.data(), length);
  std::memset(bytes + 1 + length, 0, static_cast<std::size_t>(capacity) - length);
}

std::string ReadPStr(const void* rec, int capacity) {
  const auto* bytes = static_cast<const uint8_t*>(rec);
  const std::size_t length = std::min<std::size_t>(bytes[0], static_cast<std::size_t>(capacity));
  return std::string(reinterpret_cast<const char*>(bytes + 1), length);
}

void WriteWord(void* rec, uint16_t value) {
  // Copying bytes lets rec lie at an odd address in a packed record.
  std::memcpy(rec, &value, sizeof value);
}

uint16_t ReadWord(const void* rec) {
  uint16_t value;
  std::memcpy(&value, rec, sizeof value);
  return value;
}

}  // namespace kavelo
