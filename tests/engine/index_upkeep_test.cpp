// Search and upkeep of an index, byte by byte: the first APPEND, REPLACE in a table of one
// record, equal keys, FIND by prefix, hidden matches, the root rotation, damaged trees.

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/ind_check.h"
#include "engine/index_key.h"
#include "engine/index_node_store.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

using IndexUpkeep = IndexTest;

// An APPEND into an empty index fills the existing node 1 instead of adding a node. The leftover
// node 2 names node 1 as its parent, but node 1 has no child, so no path from the root leads to
// it.
TEST_F(IndexUpkeep, FirstAppendRewritesNodeOne) {
  MakeSongs("CD2", {});
  ind::Header h;
  h.keyLength = 4;
  // Node 1 of an empty index, and a leftover record that nothing names.
  WriteInd("T.IND", h, {{0, 1, 0, 0, 0, std::string(4, '\0')}, {7, 2, 0, 0, 1, "Left"}});
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Abba"});
  CloseDbf();
  EXPECT_EQ(NodeOf("T.IND", 1), (ind::Node{1, 1, 0, 0, 0, "Abba"}));
  ind::Header after = HeaderOf("T.IND");
  EXPECT_EQ(after.firstRecNo, 1);
  EXPECT_EQ(after.lastRecNo, 1);
  EXPECT_EQ(after.recordCount, 1);
  // Header, node 1 and the leftover record take 25 bytes apiece at key length 4, so a size of 75
  // shows that the append added no node.
  EXPECT_EQ(Bytes("T.IND").size(), 3u * 25);
}

// The one record sits in the root with no neighbours, so a new key needs no move in the tree:
// "Abba" becomes "Zapp" where it stands, and record 1 remains both first and last.
TEST_F(IndexUpkeep, ReplaceInATableOfOneRecordRewritesNodeOneInPlace) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Abba"});
  Set_Index_To(TitleKey(), "", 1);
  // The first 25 bytes are the header. They are kept here because REPLACE must leave them byte for
  // byte as they were.
  std::string header = Bytes("T.IND").substr(0, 25);
  Set_Index_To(TitleKey(), "t nocache", 1);
  song_.Titel = "Zappa";
  REPLACE();
  CloseDbf();
  std::string bytes = Bytes("T.IND");
  EXPECT_EQ(bytes.size(), 2u * 25);
  EXPECT_EQ(bytes.substr(0, 25), header);
  EXPECT_EQ(NodeOf("T.IND", 1), (ind::Node{1, 1, 0, 0, 0, "Zapp"}));
}

// An equal key goes to the right of one already there, so equal keys stay in order of entry.
// Record 5 with "Bbb" goes right at node 1, right at node 3 and then left at node 4, being below
// "Ccc". FIND must still give record 1, the first of the three.
TEST_F(IndexUpkeep, EqualKeysGoRightAndFindLandsOnTheFirst) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Bbb", "Aaa", "Bbb", "Ccc", "Bbb"});
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{2, 1, 3, 5, 4}));
  FIND("Bbb");
  EXPECT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), 1);
  CloseDbf();
  // A node reads record, node number, right child, left child, parent, key: node 3 has node 4 on
  // its right, and node 4 has node 5 on its left.
  EXPECT_EQ(NodeOf("T.IND", 3), (ind::Node{3, 3, 4, 0, 1, "Bbb "}));
  EXPECT_EQ(NodeOf("T.IND", 4), (ind::Node{4, 4, 0, 5, 3, "Ccc "}));
  EXPECT_EQ(NodeOf("T.IND", 5), (ind::Node{5, 5, 0, 0, 4, "Bbb "}));
  EXPECT_TRUE(CheckIndFile("T.IND", 5, nullptr).Sound());
}

// In key order the table reads Alfa (2), Bert (3), Beta (1), Cora (4). A shorter text is compared
// over its own length, so "Be" gives record 3. The end position after a miss is record 5, one past
// the last record.
TEST_F(IndexUpkeep, FindMatchesLeadingCharacters) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Beta", "Alfa", "Bert", "Cora"});
  struct Case {
    const char* text;
    bool found;
    int32_t recNo;
  } cases[] = {
      {"Be", true, 3},       // first key in key order that begins with it
      {"Al", true, 2},       //
      {"Betamax", true, 1},  // cut to the key length
      {"Dora", false, 5},    // miss: the end position
      {"B", true, 3},
  };
  for (const Case& c : cases) {
    FIND(c.text);
    EXPECT_EQ(IndexFound(), c.found) << c.text;
    EXPECT_EQ(RecNo(), c.recNo) << c.text;
  }
  FIND("Dora");
  SKIP(-1);
  EXPECT_EQ(RecNo(), 4);  // stepping back from the miss gives the last key
  GO(2);
  FIND("Al");
  FIND("");
  EXPECT_FALSE(IndexFound());
  EXPECT_EQ(RecNo(), 2);
}

// Where a FIND begins must not show in its result. The found flag, both end flags, the record and
// its two neighbours are compared, because a wrong index position can hide behind a right record
// number until the next SKIP.
TEST_F(IndexUpkeep, FindFromWhereTheIndexStandsLandsAsADescentDoes) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Bbb", "Aaa", "Bbb", "Ccc", "Bbb", "Ddd"});
  struct Landing {
    bool found, indexBOF, indexEOF;
    int32_t recNo, next, previous;
    bool operator==(const Landing&) const = default;
  };
  // Where FIND(text) lands, from the position start makes, and where a step either way goes.
  auto land = [this](const std::string& text, const std::function<void()>& start) {
    start();
    FIND(text);
    Landing l{IndexFound(), Slots().IndexBOF(), Slots().IndexEOF(), RecNo(), 0, 0};
    SKIP(1);
    l.next = RecNo();
    // SKIP(1) has moved the index, so the start position and the FIND are made again before the
    // step back is measured.
    start();
    FIND(text);
    SKIP(-1);
    // Stepping back from the first key reaches the start of the table; 0 stands for that, so it
    // cannot be confused with a record.
    l.previous = dBOF() ? 0 : RecNo();
    return l;
  };
  // From the end position a FIND descends from the root.
  auto fromTheEnd = [] {
    GoBottom();
    SKIP(1);
  };
  // The texts cover full keys, prefixes ("B", "A"), a gap between two keys ("Bz", after "Bbb" and
  // before "Ccc") and a text past the last key ("Eee").
  for (const char* text : {"Aaa", "Bbb", "B", "Ccc", "Ddd", "Bz", "A", "Eee"}) {
    const Landing descent = land(text, fromTheEnd);
    for (int32_t r = 1; r <= 6; ++r) {
      const Landing near = land(text, [r] { GO(r); });
      EXPECT_TRUE(near == descent) << text << " from " << r << ": " << near.recNo << " "
                                   << near.next << " " << near.previous;
    }
  }
  // A REPLACE after a FIND from the key before finds the record's node.
  GO(3);
  FIND("Bbb");
  SKIP(1);
  FIND("Bbb");
  ASSERT_EQ(RecNo(), 1);
  song_.Titel = "Eee";
  REPLACE();
  // Record 1 leaves the front of the three "Bbb" keys and goes behind "Ddd" (6); the others keep
  // their order.
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{2, 3, 5, 4, 6, 1}));
  CloseDbf();
  EXPECT_TRUE(CheckIndFile("T.IND", 6, nullptr).Sound());
}

// Key order is Bert (2), Beta (1), Bob (3). With record 2 deleted, "Be" passes on to Beta. With
// record 1 deleted too, the next key is Bob, which no longer begins with "Be", so FIND misses and
// stands at 4, the end position.
TEST_F(IndexUpkeep, FindPassesOverHiddenMatches) {
  Settings().hideDeleted = true;
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Beta", "Bert", "Bob"});
  GO(2);
  DeleteRec();
  FIND("Be");
  EXPECT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), 1);
  DeleteRec();
  FIND("Be");
  EXPECT_FALSE(IndexFound());
  EXPECT_EQ(RecNo(), 4);
}

TEST_F(IndexUpkeep, DescendingAndSoundexTransformTheSearchText) {
  MakeSongs("CD2", {});
  WriteEmptyInd("D.IND", 4);
  Set_Index_To(TitleKey(), "d descending nocache", 1);
  AppendTitles({"Alfa", "Cora", "Bert"});
  // Falling key order: Cora (2), Bert (3), Alfa (1).
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{2, 3, 1}));
  FIND("Be");
  EXPECT_EQ(RecNo(), 3);
  WriteEmptyInd("S.IND", 4);
  // Soundex keys of the same records: an index of an empty table cannot be opened over
  // three records, so the table starts again.
  CloseDbf();
  MakeSongs("CD3", {});
  // The key function hands over the whole title, because Soundex needs letters past the fourth:
  // "Robert" gives R163, but "Robe" would give R100.
  Set_Index_To([this] { return song_.Titel.Str(); }, "s soundex nocache", 1);
  AppendTitles({"Robert", "Tymczak", "Rupert"});
  FIND("Rubin");  // R150: no R150 among R163, T522, R163
  EXPECT_FALSE(IndexFound());
  // The double b counts once (1), then r (6) and d (3). Records 1 and 3 share this key, and FIND
  // takes the first.
  FIND("Robbard");  // R163
  EXPECT_EQ(RecNo(), 1);
}

// Two records: root "Bbb" (1) with a right child "Ccc" (2), or root "Ccc" (1) with a left
// child "Aaa" (2); changing the root's key rotates the child's key into node 1.
TEST_F(IndexUpkeep, ChangingTheRootKeyKeepsTheRootInNodeOne) {
  struct Case {
    std::vector<std::string> titles;
    std::string newTitle;
    ind::Node node1, node2;
    int32_t first, last;
  } cases[] = {
      {{"Bbb", "Ccc"}, "Ddd", {2, 1, 2, 0, 0, "Ccc "}, {1, 2, 0, 0, 1, "Ddd "}, 2, 1},
      {{"Ccc", "Aaa"}, "Bbb", {2, 1, 2, 0, 0, "Aaa "}, {1, 2, 0, 0, 1, "Bbb "}, 2, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string table = "R" + std::to_string(++n);
    MakeSongs(table, {});
    WriteEmptyInd(table + ".IND", 4);
    Set_Index_To(TitleKey(), table + " nocache", 1);
    AppendTitles(c.titles);
    // In the second case record 1 changes from "Ccc" to "Bbb" while "Aaa" is its left child. "Aaa"
    // moves up into node 1, and record 1 becomes its right child in node 2. The root thus stays at
    // node 1 although it now belongs to record 2.
    GO(1);
    song_.Titel = c.newTitle;
    REPLACE();
    CloseDbf();
    EXPECT_EQ(NodeOf(table + ".IND", 1), c.node1) << table;
    EXPECT_EQ(NodeOf(table + ".IND", 2), c.node2) << table;
    EXPECT_EQ(HeaderOf(table + ".IND").firstRecNo, c.first) << table;
    EXPECT_EQ(HeaderOf(table + ".IND").lastRecNo, c.last) << table;
    // Header and two nodes: the rotation reuses both nodes, and the file does not grow.
    EXPECT_EQ(Bytes(table + ".IND").size(), 3u * 25) << table;
  }
}

TEST_F(IndexUpkeep, DamagedTreesAreReportedNotFollowed) {
  MakeSongs("CD2", {{1, "Aaa"}, {2, "Bbb"}});
  ind::Header h = TwoRecordHeader(4);
  // In "cycle", node 2 has node 1 as its right child, so going right from the root would never
  // end. The others break one link or number apiece: child 9 in a file of two nodes, a node in
  // place 2 that calls itself 7, and record 9 in a table of two.
  struct Case {
    const char* what;
    std::vector<ind::Node> nodes;
  } cases[] = {
      {"cycle", {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 1, 0, 1, "Bbb "}}},
      {"past the end", {{1, 1, 9, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Bbb "}}},
      {"wrong NodeNo", {{1, 1, 2, 0, 0, "Aaa "}, {2, 7, 0, 0, 1, "Bbb "}}},
      {"record outside the table", {{1, 1, 2, 0, 0, "Aaa "}, {9, 2, 0, 0, 1, "Bbb "}}},
  };
  std::string path = ParseIndexName("T").path;
  for (const Case& c : cases) {
    WriteInd("T.IND", h, c.nodes);
    // Opening and moving share one block, so the error may come from whichever step first meets
    // the damage.
    EngineError e = ErrorOf([&] {
      Set_Index_To(TitleKey(), "t nocache", 1);
      GoBottom();
      SKIP(-1);
      SKIP(1);
    });
    EXPECT_EQ(e.Code(), kErrBadIndex) << c.what;
    EXPECT_NE(e.Text().find("kavelo-db reindex ORDNER"), std::string::npos) << c.what;
    EXPECT_NE(e.Text().find(path), std::string::npos) << c.what << ": " << e.Text();
    EXPECT_FALSE(CheckIndFile("T.IND", 2, nullptr).Sound()) << c.what;
    Set_Index_To(TitleKey(), "", 1);
  }
}

class IndexReplaceDamage : public IndexTest {
 protected:
  // Slot 1: titles "Aaa" (1), "Bbb" (2), sound. Slot 2: CD numbers as given.
  void Open(const std::vector<ind::Node>& cdNodes) {
    MakeSongs("CD2", {});
    WriteEmptyInd("T.IND", 4);
    WriteEmptyInd("N.IND", 5);
    Set_Index_To(TitleKey(), "t nocache", 1);
    AppendTitles({"Aaa", "Bbb"});
    CloseDbf();
    ind::Header h = TwoRecordHeader(5);
    // The given nodes replace N.IND while the table is closed; opening it again then puts a sound
    // slot 1 beside the slot 2 under test.
    WriteInd("N.IND", h, cdNodes);
    USE(Path("CD2"), &song_, sizeof song_);
    Set_Index_To(TitleKey(), "t nocache", 1);
    Set_Index_To(CdKey(), "n nocache", 2);
  }
};

// The two CD keys are swapped between the records, so the saved key "    1" leads to a node of
// record 2. Slot 1 is sound and comes first, yet T.IND must not change either: REPLACE has to find
// the fault in slot 2 before it writes to any index.
TEST_F(IndexReplaceDamage, NodeOfAnotherRecordChangesNothing) {
  Open({{2, 1, 2, 0, 0, "    1"}, {1, 2, 0, 0, 1, "    2"}});
  GO(1);
  std::string titles = Bytes("T.IND");
  std::string numbers = Bytes("N.IND");
  song_.Titel = "Zzz";
  song_.CdNr = "    9";
  EngineError e = ErrorOf([] { REPLACE(); });
  EXPECT_EQ(e.Code(), kErrBadIndex);
  EXPECT_NE(e.Text().find(ParseIndexName("N").path), std::string::npos);
  EXPECT_EQ(Bytes("T.IND"), titles);
  EXPECT_EQ(Bytes("N.IND"), numbers);
}

// The tree is well formed, but it holds "    7" and "    8" while record 1 was saved with "    1".
// The search for the old key therefore finds no node to change.
TEST_F(IndexReplaceDamage, MissingSavedKey) {
  Open({{1, 1, 2, 0, 0, "    7"}, {2, 2, 0, 0, 1, "    8"}});
  GO(1);
  song_.CdNr = "    9";
  EngineError e = ErrorOf([] { REPLACE(); });
  EXPECT_EQ(e.Code(), kErrBadIndex);
  EXPECT_EQ(e.Text(), "Gespeicherter Schlüssel     1 nicht gefunden. "_cp +
                          ParseIndexName("N").path + kReindexAdvice);
}

// GO must tell two faults apart. In the first case no node has the key "Bbb" of record 2; in the
// second a node has it but names record 1, which gives the message that speaks of the record.
TEST_F(IndexUpkeep, GoToARecordMissingFromTheIndex) {
  MakeSongs("CD2", {{1, "Aaa"}, {2, "Bbb"}});
  ind::Header h = TwoRecordHeader(4);
  std::string path = ParseIndexName("T").path;
  struct Case {
    std::vector<ind::Node> nodes;
    std::string text;
  } cases[] = {
      {{{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 0, 0, 1, "Zzz "}},
       "Schlüssel: \"Bbb\" nicht in Indexdatei: "_cp + path + ". [GO]"},
      {{{2, 1, 2, 0, 0, "Aaa "}, {1, 2, 0, 0, 1, "Bbb "}},
       "Datensatz mit Schlüssel: \"Bbb\" nicht in Indexdatei: "_cp + path + ". [GO]"},
  };
  for (const Case& c : cases) {
    // The root holds the lower key and its right child the higher, so their records are the first
    // and last. With the header matching the nodes, the wrong key or record is the one fault left
    // for GO to meet.
    h.firstRecNo = c.nodes[0].keyRecNo;
    h.lastRecNo = c.nodes[1].keyRecNo;
    WriteInd("T.IND", h, c.nodes);
    Set_Index_To(TitleKey(), "t nocache", 1);
    EngineError go = ErrorOf([] { GO(2); });
    EXPECT_EQ(go.Code(), 212);
    EXPECT_EQ(go.Text(), c.text);
    Set_Index_To(TitleKey(), "", 1);
  }
}

// The key of slot 2 fails after slot 1 has given a good one. T.IND must still be unchanged, so the
// key lengths have to be checked before the first index is written.
TEST_F(IndexUpkeep, WrongKeyLengthAfterAppendChangesNoIndex) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  WriteEmptyInd("U.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  bool wide = false;
  // The function captures wide by reference: it gives four characters while the index is opened,
  // as U.IND expects, and five once wide is set before the Append.
  Set_Index_To([&] { return std::string(wide ? 5 : 4, 'x'); }, "u nocache", 2);
  std::string before = Bytes("T.IND");
  wide = true;
  SetSong(1, "    1", "P", "Abba");
  EngineError e = ErrorOf([] { Append(); });
  EXPECT_EQ(e.Code(), 216);
  EXPECT_EQ(e.Text(),
            "Benützer-definierte Schlüsselfunktion gibt unkorrekte Schlüssellänge.\r\n"
            "Erwartete Schlüssellänge=   4\r\nSchlüssel= [xxxxx] "_cp +
                ParseIndexName("U").path);
  EXPECT_EQ(Bytes("T.IND"), before);
}

}  // namespace
}  // namespace kavelo
