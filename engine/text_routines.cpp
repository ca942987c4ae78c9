#include "engine/text_routines.h"

#include <algorithm>
#include <limits>

#include "engine/engine_settings.h"

namespace kavelo {

namespace {

// Code page 437 bytes of the letters the routines change.
constexpr unsigned char kLowerAUmlaut = 0x84, kUpperAUmlaut = 0x8E;
constexpr unsigned char kLowerOUmlaut = 0x94, kUpperOUmlaut = 0x99;
constexpr unsigned char kLowerUUmlaut = 0x81, kUpperUUmlaut = 0x9A;
constexpr unsigned char kLowerNTilde = 0xA4, kUpperNTilde = 0xA5;
constexpr unsigned char kLowerEAcute = 0x82, kUpperEAcute = 0x90;
constexpr unsigned char kLowerARing = 0x86, kUpperARing = 0x8F;
constexpr unsigned char kLowerCCedilla = 0x87, kUpperCCedilla = 0x80;
constexpr unsigned char kLowerAe = 0x91, kUpperAe = 0x92;
constexpr unsigned char kSharpS = 0xE1;

bool German() {
  return Settings().countryCode == kCountryGermany;
}

std::string Cut(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

template <typename Int>
Int ParseClamped(std::string_view text) {
  std::string s(text);
  std::size_t start = s.find_first_not_of(' ');
  s = start == std::string::npos ? std::string() : s.substr(start);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  if (std::size_t dollar = s.find('$'); dollar != std::string::npos) s.erase(dollar, 1);
  if (std::size_t blank = s.find(' '); blank != std::string::npos) s.resize(blank);

  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  constexpr int64_t kMax = std::numeric_limits<Int>::max();
  constexpr int64_t kMin = std::numeric_limits<Int>::min();
  int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = std::min<int64_t>(value * 10 + (s[i] - '0'), kMax + 1);
  }
  if (negative) value = -value;
  return static_cast<Int>(std::clamp(value, kMin, kMax));
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 'a' + 'A');
    } else if (c == kSharpS && German()) {
      out += "SS";
      continue;
    } else {
      switch (c) {
        case kLowerAUmlaut:
          c = kUpperAUmlaut;
          break;
        case kLowerOUmlaut:
          c = kUpperOUmlaut;
          break;
        case kLowerUUmlaut:
          c = kUpperUUmlaut;
          break;
        case kLowerNTilde:
          c = kUpperNTilde;
          break;
        case kLowerEAcute:
          c = kUpperEAcute;
          break;
        case kLowerARing:
          c = kUpperARing;
          break;
        case kLowerCCedilla:
          c = kUpperCCedilla;
          break;
        case kLowerAe:
          c = kUpperAe;
          break;
        default:
          break;
      }
    }
    out += static_cast<char>(c);
  }
  return Cut(std::move(out));
}

std::string Fold(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c == kUpperAUmlaut) c = kLowerAUmlaut;
    if (c == kUpperOUmlaut) c = kLowerOUmlaut;
    if (c == kUpperUUmlaut) c = kLowerUUmlaut;
    ch = static_cast<char>(c);
  }
  if (!German()) return lower;
  std::string out;
  out.reserve(lower.size() + 8);
  for (char ch : lower) {
    switch (static_cast<unsigned char>(ch)) {
      case kLowerAUmlaut:
        out += "ae";
        break;
      case kLowerOUmlaut:
        out += "oe";
        break;
      case kLowerUUmlaut:
        out += "ue";
        break;
      case kSharpS:
        out += "ss";
        break;
      default:
        out += ch;
        break;
    }
  }
  out.resize(text.size());
  return out;
}

std::string RTrim(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string LTrim(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string Replicate(char c, int count) {
  if (count <= 0) return std::string();
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(count), kMaxText), c);
}

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int FindChar(std::string_view text, char c) {
  std::size_t at = text.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string NumToStr(int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (width > static_cast<int>(digits.size())) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return Cut(std::move(digits));
}

int16_t TextToInt16(std::string_view text) {
  return ParseClamped<int16_t>(text);
}

int32_t TextToInt32(std::string_view text) {
  return ParseClamped<int32_t>(text);
}

}  // namespace kavelo
