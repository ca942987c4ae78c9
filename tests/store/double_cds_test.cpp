// The sets of doubles found through hashes of the keys: the same sets as a grouping by the
// whole keys, also where many keys share one hash.

#include "store/double_cds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "platform/cp437.h"
#include "song_fixture.h"
#include "store/double_key.h"
#include "store/table_scan.h"

namespace kavelo {
namespace {

class DoubleCdsTest : public SongTest {};

using RecNoSets = std::vector<std::vector<int32_t>>;

RecNoSets RecNos(const std::vector<std::vector<StoredCd>>& sets) {
  RecNoSets recNos;
  for (const std::vector<StoredCd>& set : sets) {
    std::vector<int32_t>& numbers = recNos.emplace_back();
    for (const StoredCd& cd : set) numbers.push_back(cd.recNo);
  }
  return recNos;
}

// The sets by a map of the whole keys, the plain way.
RecNoSets ByWholeKeys() {
  std::map<std::string, std::vector<int32_t>> byKey;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    std::string key = DoubleKey(cd.Titel.View(), cd.Interpret.View());
    if (!key.empty()) byKey[key].push_back(recNo);
  });
  RecNoSets sets;
  for (const auto& [key, recNos] : byKey) {
    if (recNos.size() > 1) sets.push_back(recNos);
  }
  return sets;
}

uint64_t OneHashForAll(std::string_view) {
  return 7;
}
uint64_t HashOfFirstLetter(std::string_view key) {
  return static_cast<uint8_t>(key[0]);
}

TEST_F(DoubleCdsTest, SharedHashesMakeNoSetOfDifferentKeys) {
  const std::vector<std::pair<std::string, std::string>> cds = {
      {"Debil", "Die Ärzte"_cp},
      {"Dorf", "X"},
      {"debil", "ÄRZTE"_cp},
      {"Dorf", "x"},
      {"Dorf", "Y"},
      {"", "Nobody"},
      {"", "Nobody"},
      {"Single", "S"},
      {"DEBIL", "die aerzte"},
      {"The Dorf", "y  "},
      {"Abc", "Q"},
      {"Abc", "R"},
  };
  int nr = 1;
  for (const auto& [titel, interpret] : cds) AddCd(nr++, titel, interpret);
  const RecNoSets expected = {{1, 3, 9}, {2, 4}, {5, 10}};
  ASSERT_EQ(ByWholeKeys(), expected);
  EXPECT_EQ(RecNos(DoubleCdSets()), expected);
  for (DoubleCdSetFinder::KeyHash hash : {&OneHashForAll, &HashOfFirstLetter}) {
    DoubleCdSetFinder finder(0, hash);
    ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) { finder.Add(cd, recNo); });
    const std::vector<std::vector<StoredCd>> sets = finder.Sets();
    EXPECT_EQ(RecNos(sets), expected);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0][1].titel.substr(0, 5), "debil");
    EXPECT_EQ(LTrim(sets[1][1].nr), "4");
  }
}

// The question before a new CD looks at a stored title's end before it folds the title: a
// title that ends in an umlaut, ß, an accented letter, blanks or an article-free form still
// finds its double, the first in record order, and a deleted CD is none.
TEST_F(DoubleCdsTest, TheQuestionForANewCdFindsTheFirstDoubleWhateverTheTitleEndsIn) {
  AddCd(1, "Tschüß"_cp, "Köln"_cp);
  AddCd(2, "Café Olé"_cp, "Ça Va"_cp);
  AddCd(3, "The Wall   ", "Pink Floyd");
  AddCd(4, "Ach Ö"_cp, "Ö"_cp);
  AddCd(5, "Große Männer"_cp, "X");
  AddCd(6, "Große Männer"_cp, "X");
  Select(kCdArea);
  GO(5);
  DeleteRec();
  const std::vector<std::tuple<std::string, std::string, int32_t>> cases = {
      {"TSCHUESS", "koeln", 1},
      {"tschüss"_cp, "KÖLN"_cp, 1},
      {"CAFÉ OLÉ"_cp, "ça va"_cp, 2},
      {"Cafe Ole", "Ca Va", 0},
      {"wall", "pink  floyd", 3},
      {"Die Wall", "Pink Floyd", 3},
      {"ACH OE", "oe", 4},
      {"Ach O", "Ö"_cp, 0},
      {"grosse maenner", "x", 6},
      {"Große Männer"_cp, "Y", 0},
      {"   ", "X", 0},
  };
  for (const auto& [titel, interpret, recNo] : cases) {
    const std::optional<StoredCd> found = StoredDouble(titel, interpret);
    EXPECT_EQ(found ? found->recNo : 0, recNo) << titel << " / " << interpret;
    if (found) {
      EXPECT_EQ(LTrim(found->nr), std::to_string(recNo)) << titel;
    }
  }
}

TEST_F(DoubleCdsTest, ADeletedCdIsNobodysDouble) {
  AddCd(1, "Debil", "Die Ärzte"_cp);
  AddCd(2, "Debil", "Die Ärzte"_cp);
  AddCd(3, "Debil", "Die Ärzte"_cp);
  Select(kCdArea);
  GO(2);
  DeleteRec();
  EXPECT_EQ(RecNos(DoubleCdSets()), (RecNoSets{{1, 3}}));
  GO(3);
  DeleteRec();
  EXPECT_TRUE(DoubleCdSets().empty());
}

}  // namespace
}  // namespace kavelo
