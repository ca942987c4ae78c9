// The check of an IND file: damage that the engine passes over when it walks (negative child
// pointers, a key length byte above the key length, nonsense in the root of an empty index)
// is reported, and a sound file of the same shape is not.

#include "engine/ind_check.h"

#include <gtest/gtest.h>

#include "index_fixture.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

class IndCheck : public IndexTest {};

TEST_F(IndCheck, DamageTheWalkPassesOverIsReported) {
  struct Case {
    const char* what;
    int32_t records;
    std::vector<ind::Node> nodes;
    int lengthByteOfNode2;  // 0: as encoded
  } cases[] = {
      {"sound", 2, {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}}, 0},
      {"negative right child", 2, {{1, 1, 2, -3, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}}, 0},
      {"negative left child", 2, {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, -1, 0, 1, "Bbb "}}, 0},
      {"key length byte above the key length",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       9},
      {"empty root with a child", 0, {{0, 1, 2, 0, 0, std::string(4, '\0')}}, 0},
      {"empty root with key bytes", 0, {{0, 1, 0, 0, 0, "xyz "}}, 0},
      {"empty root with a parent", 0, {{0, 1, 0, 0, 7, std::string(4, '\0')}}, 0},
      {"empty root with a short key", 0, {{0, 1, 0, 0, 0, std::string(2, '\0')}}, 0},
  };
  for (const Case& c : cases) {
    ind::Header h = c.records == 0 ? ind::Header{} : TwoRecordHeader(4);
    h.keyLength = 4;
    WriteInd("T.IND", h, c.nodes);
    if (c.lengthByteOfNode2 != 0) {
      std::string bytes = Bytes("T.IND");
      bytes[2 * ind::NodeSize(4) + 20] = static_cast<char>(c.lengthByteOfNode2);
      WriteBytes("T.IND", bytes);
    }
    IndCheckReport report = CheckIndFile("T.IND", c.records, nullptr);
    EXPECT_EQ(report.Sound(), std::string(c.what) == "sound") << c.what;
  }
}

TEST_F(IndCheck, KeysAreComparedWithTheTableAndEachRecordIsReportedOnce) {
  WriteInd("T.IND", TwoRecordHeader(4), {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}});
  std::vector<IndExpectedKey> same = {{2, "Bbb "}, {1, "Aaa "}};
  EXPECT_TRUE(CheckIndFile("T.IND", 2, &same).Sound());
  std::vector<IndExpectedKey> changed = {{1, "Aaa "}, {2, "Ccc "}};
  IndCheckReport report = CheckIndFile("T.IND", 2, &changed);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0],
            Cp("Datensatz 2 hat einen anderen Schlüssel, im Index: \"Bbb\""_cp));
  EXPECT_EQ(report.order, (std::vector<int32_t>{1, 2}));
}

TEST_F(IndCheck, ANodeEnteredFromAnotherParentIsNotWalkedTwice) {
  ind::Header h = TwoRecordHeader(4);
  h.recordCount = 3;
  h.lastRecNo = 3;
  // Node 3 is named by node 1 and by node 2, but names node 2 as its parent.
  WriteInd("T.IND", h, {{2, 1, 3, 2, 0, "Bbb "}, {1, 2, 3, 0, 1, "Aaa "}, {3, 3, 0, 0, 2, "Ccc "}});
  IndCheckReport report = CheckIndFile("T.IND", 3, nullptr);
  EXPECT_FALSE(report.Sound());
  EXPECT_EQ(report.order, (std::vector<int32_t>{1, 3, 2}));
}

}  // namespace
}  // namespace kavelo
