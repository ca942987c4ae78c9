/*
 * Checks how a DOS screen attribute byte becomes a terminal style of colour pair, bold, blink and
 * reverse at each colour depth. StyleOfAttribute makes the pair number and PairColors turns it
 * back into colours, so the two are tested against each other.
 */
#include "platform/attribute_map.h"

#include <gtest/gtest.h>

#include <set>

namespace kavelo {
namespace {

TEST(AttributeMap, StylesOfAttributes) {
  struct Case {
    // The DOS and terminal palettes swap red and blue: in 0x4E background 4 becomes 1 and
    // foreground 14 becomes 11. Bit 7 asks for blinking.
    uint8_t attr;
    ColorDepth depth;
    bool canBlink;
    int fg, bg;
    bool bold, blink, reverse;
  } cases[] = {
      {0x07, ColorDepth::k16, true, 7, 0, false, false, false},
      {0x1F, ColorDepth::k16, true, 15, 4, false, false, false},   // white on blue
      {0x4E, ColorDepth::k16, true, 11, 1, false, false, false},   // yellow on red
      {0x8E, ColorDepth::k16, true, 11, 0, false, true, false},    // blinking
      {0x8E, ColorDepth::k16, false, 11, 0, false, false, false},  // cannot blink
      {0x1F, ColorDepth::k8, true, 7, 4, true, false, false},      // bold for bright
      {0x30, ColorDepth::k8, true, 0, 6, false, false, false},     // black on cyan
      {0x70, ColorDepth::kNone, true, 7, 0, false, false, true},   // no colours: reverse
      {0x0F, ColorDepth::kNone, true, 7, 0, true, false, false},
  };
  for (const auto& c : cases) {
    for (int offset : {0, 1}) {
      TerminalStyle s = StyleOfAttribute(c.attr, c.depth, c.canBlink, offset);
      EXPECT_EQ(s.bold, c.bold) << int(c.attr);
      EXPECT_EQ(s.blink, c.blink) << int(c.attr);
      EXPECT_EQ(s.reverse, c.reverse) << int(c.attr);
      if (c.depth == ColorDepth::kNone) continue;
      int fg, bg;
      // The offset shifts the pair numbers, so it comes off before decoding.
      PairColors(s.pair - offset, c.depth, &fg, &bg);
      EXPECT_EQ(fg, c.fg) << int(c.attr);
      EXPECT_EQ(bg, c.bg) << int(c.attr);
    }
  }
}

TEST(AttributeMap, EveryColourCombinationHasItsOwnPairAndGreyOnBlackIsPairZero) {
  for (ColorDepth depth : {ColorDepth::k8, ColorDepth::k16}) {
    std::set<int> pairs;
    // Attributes below 128 leave the blink bit clear. With k8, bright and normal foregrounds share
    // a pair and differ in bold.
    for (int attr = 0; attr < 128; ++attr) {
      int pair = StyleOfAttribute(static_cast<uint8_t>(attr), depth, false, 0).pair;
      EXPECT_GE(pair, 0);
      EXPECT_LT(pair, PairCount(depth));
      pairs.insert(pair);
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), PairCount(depth));
    EXPECT_EQ(StyleOfAttribute(0x07, depth, false, 0).pair, 0);
  }
}

}  // namespace
}  // namespace kavelo
