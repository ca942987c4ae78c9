/*
 * Translates between attribute bytes and terminal colour pairs in both directions.
 * StyleOfAttribute computes a pair number and PairColors takes one apart, so both must keep the
 * same layout and the same XOR.
 */
#include "platform/attribute_map.h"

namespace kavelo {

namespace {

// BIOS keeps blue in bit 0 and red in bit 2, ANSI the reverse; 1 becomes 4 and 6 becomes 3.
constexpr int kAnsiOfBios[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kForegroundMask = 0x0F;
constexpr int kBrightBit = 0x08;
constexpr int kBackgroundShift = 4;
constexpr int kBackgroundMask = 0x07;
constexpr int kBlinkBit = 0x80;
constexpr int kPairZeroForeground = 7;  // pair 0 is light grey on black

int Foregrounds(ColorDepth depth) {
  return depth == ColorDepth::k16 ? 16 : 8;
}

}  // namespace

int AnsiOfBios(int biosColor) {
  return kAnsiOfBios[biosColor & 7];
}

TerminalStyle StyleOfAttribute(uint8_t attr, ColorDepth depth, bool canBlink, int pairOffset) {
  TerminalStyle style;
  int fg = attr & kForegroundMask;
  int bg = (attr >> kBackgroundShift) & kBackgroundMask;
  bool bright = (fg & kBrightBit) != 0;
  style.blink = canBlink && (attr & kBlinkBit) != 0;
  switch (depth) {
    case ColorDepth::kNone:
      style.bold = bright;
      style.reverse = bg != 0;
      break;
    case ColorDepth::k8:
      style.bold = bright;
      // Attribute 0x1E with offset 0: background 1 becomes 4, foreground 14 becomes 3 plus bold,
      // giving 4 * 8 + (3 ^ 7) = 36.
      style.pair = AnsiOfBios(bg) * 8 + (AnsiOfBios(fg) ^ kPairZeroForeground) + pairOffset;
      break;
    case ColorDepth::k16: {
      int ansiFg = AnsiOfBios(fg) + (bright ? 8 : 0);
      style.pair = AnsiOfBios(bg) * 16 + (ansiFg ^ kPairZeroForeground) + pairOffset;
      break;
    }
  }
  return style;
}

int PairCount(ColorDepth depth) {
  return depth == ColorDepth::kNone ? 1 : Foregrounds(depth) * 8;
}

void PairColors(int index, ColorDepth depth, int* foreground, int* background) {
  // Pair 36 with 8 foregrounds gives background 4 and foreground 4 ^ 7 = 3.
  int n = Foregrounds(depth);
  *background = index / n;
  *foreground = (index % n) ^ kPairZeroForeground;
}

}  // namespace kavelo
