#pragma once
// The CDs of the open catalogue that look like one CD stored twice (double_key.h), read
// from the CD table in record order whatever the Art filter shows; records carrying the
// deletion mark are passed over. No work area moves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct StoredCd {
  int32_t recNo = 0;
  std::string nr;  // as stored: right-aligned in 5
  std::string titel;
  std::string interpret;
};

// The first stored CD that doubles a CD of titel and interpret (code page 437), or nothing.
std::optional<StoredCd> StoredDouble(std::string_view titel, std::string_view interpret);

// Every set of two or more doubles among the CDs whose Art is art (upper case; empty: every
// CD), each in record order; the sets in the order of their title and performer as folded.
std::vector<std::vector<StoredCd>> DoubleCdSets(std::string_view art = "");

}  // namespace kavelo
