#pragma once
// How a BIOS colour attribute shows on a terminal: the colour pair, and bold, blink and
// reverse video. BIOS colours (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright forms) map to the terminal's ANSI colours. With 16
// colours the bright foregrounds are the colours 8 to 15; with 8 colours they are bold; a
// terminal without colours shows a coloured background in reverse video. Blink shows only
// where the terminal can blink.
//
// Pair numbers: pair = background * foregrounds + (ansiForeground XOR 7) + pairOffset. With
// an offset of 1 every attribute has a pair of its own; with 0 (a terminal with just enough
// pairs, 64 for 8 colours) light grey on black, the attribute 0x07, is the terminal's fixed
// pair 0, which shows the terminal's default colours.

#include <cstdint>

namespace kavelo {

enum class ColorDepth : uint8_t { kNone, k8, k16 };

struct TerminalStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle StyleOfAttribute(uint8_t attr, ColorDepth depth, bool canBlink, int pairOffset);

// The number of colour pairs the depth uses with offset 0 (pair 0 included).
int PairCount(ColorDepth depth);
// The ANSI foreground and background colours of pair index (the pair less the offset).
void PairColors(int index, ColorDepth depth, int* foreground, int* background);

// The ANSI colour (0-7) of a BIOS colour (0-7).
int AnsiOfBios(int biosColor);

}  // namespace kavelo
