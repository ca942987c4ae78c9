// The CDs an import compares new CDs with: found by their folded title and performer, the
// first in record order, never a CD marked deleted, and the CDs the import stored as well.

#include "tools/kavelo-db/known_cds.h"

#include <gtest/gtest.h>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "platform/cp437.h"
#include "store/double_key.h"
#include "store/store_fixture.h"

namespace kavelo {
namespace {

class KnownCdsTest : public StoreTest {};

TEST_F(KnownCdsTest, FindsTheFirstLiveCdOfAKeyAndTheCdsAddedSince) {
  OpenAll();
  AddCd(1, "Gone", "Band");
  AddCd(2, "Die Ärzte"_cp, "Live");
  AddCd(3, "die aerzte", "LIVE");
  AddCd(4, "Weg", "Band");
  GO(2);
  DeleteRec();  // marked deleted: nobody's double any more
  KnownCds known;
  const struct {
    std::string titel;
    std::string interpret;
    int32_t recNo;
  } cases[] = {
      {"Gone", "Band", 1},       {"GONE", " band ", 1}, {"Ärzte"_cp, "Live", 3},
      {"Die Aerzte", "live", 3}, {"Weg", "Band", 4},    {"Weg", "Andere", 0},
      {"Unbekannt", "Band", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(known.Find(DoubleKey(c.titel, c.interpret)), c.recNo) << c.titel;
  }
  EXPECT_EQ(known.Find(""), 0);
  AddCd(5, "Neu", "Band");
  known.Add(DoubleKey("Neu", "Band"), 5);
  AddCd(6, "neu", "band");
  known.Add(DoubleKey("neu", "band"), 6);
  EXPECT_EQ(known.Find(DoubleKey("NEU", "BAND")), 5);
  EXPECT_EQ(known.Find(DoubleKey("Gone", "Band")), 1);
}

}  // namespace
}  // namespace kavelo
