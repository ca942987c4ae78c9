// The check of an IND file: every rule of the tree (key order, child and parent pointers, the
// counts, damage that the engine passes over when it walks, nonsense in the root of an empty
// index) is reported with its own message, and a sound file of the same shape is not.

#include "engine/ind_check.h"

#include <gtest/gtest.h>

#include "index_fixture.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

class IndCheck : public IndexTest {};

// Each rule of the check, with the message that names it (the first problem reported).
TEST_F(IndCheck, EachRuleReportsItsOwnDamage) {
  struct Case {
    const char* what;
    int32_t records;  // in the header
    std::vector<ind::Node> nodes;
    int lengthByteOfNode2;  // 0: as encoded
    int32_t tableRecords;   // the table's count
    std::string message;    // "" for a sound file
  } cases[] = {
      {"sound", 2, {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}}, 0, 2, ""},
      {"keys out of order",
       2,
       {{1, 1, 2, 0, 0, "Bbb "}, {2, 2, 0, 0, 1, "Aaa "}},
       0,
       2,
       "Knoten 2: Schlüssel kleiner als der vorige in Schlüsselfolge"},
      {"equal key in the left subtree",
       2,
       {{1, 1, 0, 2, 0, "Aaa "}, {2, 2, 0, 0, 1, "Aaa "}},
       0,
       2,
       "Knoten 1: Schlüssel gleich einem Schlüssel seines linken Teilbaums"},
      {"child outside the file",
       2,
       {{1, 1, 9, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       0,
       2,
       "Knoten 9 außerhalb der Datei"},
      {"child naming another parent",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 5, "Bbb "}},
       0,
       2,
       "Knoten 2: ParentNode 5 statt 1"},
      {"cycle back to the root",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 1, 0, 1, "Bbb "}},
       0,
       2,
       "Knoten 1: ParentNode 0 statt 2"},
      {"count other than the table's",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       0,
       3,
       "RecordCount 2 statt 3"},
      {"record without a node",
       3,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       0,
       -1,
       "RecordCount 3 größer als die Knoten der Datei"},
      {"record with two nodes",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {1, 2, 0, 0, 1, "Bbb "}},
       0,
       2,
       "Datensatz 1 hat mehrere Knoten"},
      {"negative left child",
       2,
       {{1, 1, 2, -3, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       0,
       2,
       "Knoten 1: negativer LeftNode -3"},
      {"negative right child",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, -1, 0, 1, "Bbb "}},
       0,
       2,
       "Knoten 2: negativer RightNode -1"},
      {"key length byte above the key length",
       2,
       {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}},
       9,
       2,
       "Knoten 2: Schlüssellänge 9"},
      {"empty root with a child",
       0,
       {{0, 1, 2, 0, 0, std::string(4, '\0')}},
       0,
       0,
       "Knoten 1 einer leeren Tabelle hat Verweise auf andere Knoten"},
      {"empty root with key bytes",
       0,
       {{0, 1, 0, 0, 0, "xyz "}},
       0,
       0,
       "Knoten 1 einer leeren Tabelle hat Schlüsselbytes"},
      {"empty root with a parent",
       0,
       {{0, 1, 0, 0, 7, std::string(4, '\0')}},
       0,
       0,
       "Knoten 1: ParentNode 7"},
      {"empty root with a short key",
       0,
       {{0, 1, 0, 0, 0, std::string(2, '\0')}},
       0,
       0,
       "Knoten 1 einer leeren Tabelle: Schlüssellänge 2"},
  };
  for (const Case& c : cases) {
    ind::Header h = c.records == 0 ? ind::Header{} : TwoRecordHeader(4);
    h.keyLength = 4;
    h.recordCount = c.records;
    WriteInd("T.IND", h, c.nodes);
    if (c.lengthByteOfNode2 != 0) {
      std::string bytes = Bytes("T.IND");
      bytes[2 * ind::NodeSize(4) + 20] = static_cast<char>(c.lengthByteOfNode2);
      WriteBytes("T.IND", bytes);
    }
    IndCheckReport report = CheckIndFile("T.IND", c.tableRecords, nullptr);
    if (c.message.empty()) {
      EXPECT_TRUE(report.Sound()) << c.what << ": " << report.problems.front();
      continue;
    }
    ASSERT_FALSE(report.Sound()) << c.what;
    EXPECT_EQ(Cp437ToUtf8(report.problems.front()).rfind(c.message, 0), 0u)
        << c.what << ": " << Cp437ToUtf8(report.problems.front());
  }
}

TEST_F(IndCheck, KeysAreComparedWithTheTableAndEachRecordIsReportedOnce) {
  WriteInd("T.IND", TwoRecordHeader(4), {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}});
  std::vector<IndExpectedKey> same = {{2, "Bbb "}, {1, "Aaa "}};
  EXPECT_TRUE(CheckIndFile("T.IND", 2, &same).Sound());
  std::vector<IndExpectedKey> changed = {{1, "Aaa "}, {2, "Ccc "}};
  IndCheckReport report = CheckIndFile("T.IND", 2, &changed);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0], "Datensatz 2 hat einen anderen Schlüssel, im Index: \"Bbb\""_cp);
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
