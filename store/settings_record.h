#pragma once
// CDP.INI: one fixed record of 145 bytes, the whole file (little-endian, no header).
//
//   offset  size  field          encoding
//   0       4     SavedRecNo     int32, record number in the CD table
//   4       129   StartSequence  length byte 0..128, then 128 character bytes
//   133     11    ResetSequence  length byte 0..10, then 10 character bytes
//   144     1     LinesPerPage   unsigned byte
//
// Bytes after a text's last character are written as zeros.

#include <cstdint>
#include <string>

#include "platform/pstr.h"

namespace kavelo {

inline constexpr std::size_t kSettingsRecordSize = 145;
inline constexpr uint8_t kDefaultLinesPerPage = 58;
inline constexpr std::string_view kDefaultResetSequence = "#27@";

struct SettingsRecord {
  int32_t SavedRecNo = 1;
  PStr<128> StartSequence;
  PStr<10> ResetSequence{kDefaultResetSequence};
  uint8_t LinesPerPage = kDefaultLinesPerPage;
};

// The 145 bytes of the record.
std::string EncodeSettings(const SettingsRecord& s);
// Decodes a record of at least kSettingsRecordSize bytes; a length byte above a text's
// capacity is cut to it.
SettingsRecord DecodeSettings(const std::string& bytes);

}  // namespace kavelo
