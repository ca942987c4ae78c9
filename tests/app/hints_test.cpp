/*
 * Sweeps the hint lookup over all 65536 contexts, one predicate deciding which must give a text
 * and which an empty one, then compares a sample of texts byte for byte.
 */
#include "app/hints.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/cp437.h"

namespace kavelo {
namespace {

// Both ends count: 1109 is in, 1110 is out. Both sweeps rest on these bounds, so a hint added at
// 1110 fails the first until they are moved.
bool InHintRange(uint32_t context) {
  return (context >= 1100 && context <= 1109) || (context >= 1200 && context <= 1208) ||
         (context >= 1300 && context <= 1305);
}

TEST(Hint, EveryContextOutsideTheThreeRangesIsEmpty) {
  // The counter is wider than a context: a uint16_t would wrap from 0xFFFF to 0 and the loop would
  // not end.
  for (uint32_t context = 0; context <= 0xFFFF; ++context) {
    if (InHintRange(context)) continue;
    ASSERT_EQ(Hint(static_cast<uint16_t>(context)), "") << context;
  }
}

TEST(Hint, EveryContextInsideTheRangesHasItsText) {
  for (uint32_t context = 0; context <= 0xFFFF; ++context) {
    if (InHintRange(context)) {
      EXPECT_FALSE(Hint(static_cast<uint16_t>(context)).empty()) << context;
    }
  }
}

TEST(Hint, TextsInCodePage437) {
  struct Case {
    uint16_t context;
    std::string_view hint;
  };
  const Case cases[] = {
      {1100, "Öffnet das BEARBEITEN-Menü"_cp},
      {1104, "Songtitel der aktuellen CD zeigen"_cp},
      {1108, "Programm beenden"_cp},
      {1109, "CD im Laufwerk lesen und nachschlagen"},
      {1200, "Menü mit den Suchmöglichkeiten"_cp},
      {1205, "Filter auf Tonträger-Art setzen"_cp},
      {1206, "Gesetzten Filter ausschalten"_cp},
      {1300, "Druckausgaben-Menü"_cp},
      {1301, "Liste aller erfassten CDs drucken"_cp},
      {1304, "Druckereinstellungen"_cp},
      {1207, "CD- und Songtitel suchen, die einen Text enthalten"_cp},
      {1208, "CDs mit gleichem Titel und Interpreten zeigen"_cp},
      {1305, "Statistik der Sammlung zeigen"_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(Hint(c.context), c.hint) << c.context;
  EXPECT_EQ(Hint(1100)[0], '\x99');   // Ö
  // Index 16 holds only with one byte per character: "Filter auf Tontr" fills 0 to 15.
  EXPECT_EQ(Hint(1205)[16], '\x84');  // ä
}

}  // namespace
}  // namespace kavelo
