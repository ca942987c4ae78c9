#pragma once
// Code page 437 inside, UTF-8 only at the terminal boundary.
//
// Source files are UTF-8, so German literals pass through Cp437("Ändern"), a compile-time
// converter that yields the code page 437 bytes; a literal with a character that code page
// 437 lacks does not compile. At run time, Cp437ToUnicode and UnicodeToCp437 map single
// characters for the terminal driver.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kavelo {

// The Unicode code point of every code page 437 byte. Bytes 0x01 to 0x1F and 0x7F map to the
// graphic glyphs that a DOS screen shows for them (☺ ☻ ♥ ... ⌂); byte 0 maps to a blank.
inline constexpr std::array<char32_t, 256> kCp437Unicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// Returns the code page 437 byte for a code point, or -1 when code page 437 lacks it.
// Control characters below 0x20 map to themselves (carriage return, the centring mark 3).
constexpr int UnicodeToCp437(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int b = 0x80; b < 256; ++b) {
    if (kCp437Unicode[b] == cp) return b;
  }
  if (cp == 0x03B2) return 0xE1;  // Greek beta shares the glyph of ß
  return -1;
}

constexpr char32_t Cp437ToUnicode(uint8_t b) {
  return kCp437Unicode[b];
}

namespace cp437_detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// Decodes one UTF-8 sequence at text[i]; advances i.
constexpr char32_t DecodeUtf8(const char* text, std::size_t& i) {
  auto u = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = u(i);
  if (lead < 0x80) return text[i++];
  if ((lead & 0xE0) == 0xC0) {
    char32_t cp = ((lead & 0x1F) << 6) | (u(i + 1) & 0x3F);
    i += 2;
    return cp;
  }
  if ((lead & 0xF0) == 0xE0) {
    char32_t cp = ((lead & 0x0F) << 12) | ((u(i + 1) & 0x3F) << 6) | (u(i + 2) & 0x3F);
    i += 3;
    return cp;
  }
  char32_t cp = ((lead & 0x07) << 18) | ((u(i + 1) & 0x3F) << 12) | ((u(i + 2) & 0x3F) << 6) |
                (u(i + 3) & 0x3F);
  i += 4;
  return cp;
}

void NoCp437Form();  // not constexpr: calling it in a constant expression fails the build

// The conversion of L. Length and Bytes are constexpr rather than consteval (clang before 17
// rejects a consteval call in a static member's initialiser); kValue, a constexpr static, is
// evaluated by the compiler all the same, and NoCp437Form makes that evaluation fail.
template <Utf8Literal L>
struct Converted {
  static constexpr std::size_t Length() {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof(L.bytes) && L.bytes[i] != 0;) {
      DecodeUtf8(L.bytes, i);
      ++n;
    }
    return n;
  }
  static constexpr std::array<char, Length() + 1> Bytes() {
    std::array<char, Length() + 1> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof(L.bytes) && L.bytes[i] != 0;) {
      int b = UnicodeToCp437(DecodeUtf8(L.bytes, i));
      if (b < 0) NoCp437Form();
      out[n++] = static_cast<char>(b);
    }
    return out;
  }
  static constexpr std::array<char, Length() + 1> kValue = Bytes();
};

}  // namespace cp437_detail

// Converted text: a std::string_view over bytes converted at compile time (static storage),
// which also gives a std::string wherever one is needed: as an argument, in an
// initialisation and joined with + to texts, characters and other converted texts.
class Cp437Text : public std::string_view {
 public:
  constexpr explicit Cp437Text(std::string_view bytes) : std::string_view(bytes) {}
  operator std::string() const { return std::string(data(), size()); }
};

inline std::string operator+(std::string a, Cp437Text b) {
  return std::move(a.append(b));
}
inline std::string operator+(Cp437Text a, const std::string& b) {
  return std::string(a) + b;
}
inline std::string operator+(Cp437Text a, Cp437Text b) {
  return std::string(a).append(b);
}
inline std::string operator+(Cp437Text a, const char* b) {
  return std::string(a).append(b);
}
inline std::string operator+(const char* a, Cp437Text b) {
  return std::string(a).append(b);
}
inline std::string operator+(Cp437Text a, char b) {
  return std::string(a) + b;
}
inline std::string operator+(char a, Cp437Text b) {
  return std::string(1, a).append(b);
}

// The code page 437 bytes of a UTF-8 literal, converted at compile time.
template <cp437_detail::Utf8Literal L>
constexpr Cp437Text Cp437() {
  using C = cp437_detail::Converted<L>;
  return Cp437Text(std::string_view(C::kValue.data(), C::Length()));
}

// Shorthand: "Ändern"_cp is the same as Cp437<"Ändern">().
template <cp437_detail::Utf8Literal L>
constexpr Cp437Text operator""_cp() {
  return Cp437<L>();
}

// Converts code page 437 bytes to UTF-8 (for standard error and the terminal). Control bytes
// below 0x20 become their graphic glyphs unless keepControls is set.
std::string Cp437ToUtf8(std::string_view text, bool keepControls = true);

// Converts UTF-8 to code page 437; characters without a code page 437 form become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace kavelo
