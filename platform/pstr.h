#pragma once
// PStr<N>: a length-prefixed text of capacity N, stored as one length byte and N character
// bytes (code page 437), with no padding, so that record buffers and dialog data records
// have the exact sizes of the original layouts.
//
//   offset 0      length L (0..N)
//   offset 1..N   characters; bytes past L are unspecified
//
// A text longer than N is cut to N when assigned.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kavelo {

template <std::size_t N>
struct PStr {
  static_assert(N >= 1 && N <= 255, "a length-prefixed text holds 1 to 255 characters");
  static constexpr std::size_t kCapacity = N;

  uint8_t len = 0;
  char chars[N] = {};

  PStr() = default;
  PStr(std::string_view text) { Assign(text); }  // NOLINT: texts convert implicitly

  void Assign(std::string_view text) {
    len = static_cast<uint8_t>(std::min(text.size(), N));
    std::memcpy(chars, text.data(), len);
  }
  PStr& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  std::string_view View() const { return std::string_view(chars, len); }
  std::string Str() const { return std::string(chars, len); }
  std::size_t size() const { return len; }
  bool empty() const { return len == 0; }
  bool operator==(const PStr& other) const { return View() == other.View(); }
  bool operator==(std::string_view other) const { return View() == other; }
};

static_assert(sizeof(PStr<5>) == 6, "PStr must not be padded");

}  // namespace kavelo
