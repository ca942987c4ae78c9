/*
 * Packs the settings into a fixed little-endian byte record and unpacks them again. Both
 * directions share the same three offsets, so a field that moves or grows needs the offsets after
 * it changed too.
 */
#include "store/settings_record.h"

#include <algorithm>
#include <cstring>

namespace kavelo {

namespace {

constexpr std::size_t kStartOffset = 4;
constexpr std::size_t kResetOffset = 133;
constexpr std::size_t kLinesOffset = 144;

template <std::size_t N>
void PutText(std::string& out, std::size_t offset, const PStr<N>& text) {
  out[offset] = static_cast<char>(text.len);
  std::memcpy(&out[offset + 1], text.chars, text.len);
}

template <std::size_t N>
PStr<N> GetText(const std::string& in, std::size_t offset) {
  // The length byte is made unsigned before it is compared: where char is signed, 200 would
  // otherwise turn negative and then huge. Cut to N, it keeps the view inside the field.
  std::size_t len = std::min<std::size_t>(static_cast<uint8_t>(in[offset]), N);
  return PStr<N>(std::string_view(in.data() + offset + 1, len));
}

}  // namespace

std::string EncodeSettings(const SettingsRecord& s) {
  // The zero fill is what clears the bytes behind each text, since PutText copies just len
  // characters.
  std::string out(kSettingsRecordSize, '\0');
  auto recNo = static_cast<uint32_t>(s.SavedRecNo);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((recNo >> (8 * i)) & 0xFF);
  PutText(out, kStartOffset, s.StartSequence);
  PutText(out, kResetOffset, s.ResetSequence);
  out[kLinesOffset] = static_cast<char>(s.LinesPerPage);
  return out;
}

SettingsRecord DecodeSettings(const std::string& bytes) {
  SettingsRecord s;
  uint32_t recNo = 0;
  // The inner cast stops a byte such as 0xFF from being sign-extended over the bytes above it.
  for (int i = 0; i < 4; ++i)
    recNo |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  s.SavedRecNo = static_cast<int32_t>(recNo);
  s.StartSequence = GetText<128>(bytes, kStartOffset);
  s.ResetSequence = GetText<10>(bytes, kResetOffset);
  s.LinesPerPage = static_cast<uint8_t>(bytes[kLinesOffset]);
  return s;
}

}  // namespace kavelo
