// Opening, closing and ordering index files: the header checks and every refusal with its
// text, SET_ORDER_TO exchanging slots, CurrentOrder.

#include <gtest/gtest.h>

#include <functional>

#include "engine/dbf_table.h"
#include "engine/editing.h"
#include "engine/engine_error.h"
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

using IndexOpen = IndexTest;

// Gives the path the engine files an index under. Case and extension don't matter: "a" and "A"
// both lead to A.IND, so slots opened as "a nocache" can be compared with FullName("A").
std::string FullName(const std::string& name) {
  return ParseIndexName(name).path;
}

// The file holds a single node with record number 0, so there is no key to stand on: beginning and
// end are reported together, a FIND misses without moving the record number, and GoTop ends at
// dEOF.
TEST_F(IndexOpen, FileOfAnEmptyTableOpensAtBothEnds) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  EXPECT_TRUE(Slots().IndexBOF());
  EXPECT_TRUE(Slots().IndexEOF());
  EXPECT_EQ(CurrentOrder(), 1);
  int32_t before = RecNo();
  FIND("A");
  EXPECT_FALSE(IndexFound());
  EXPECT_EQ(RecNo(), before);
  GoTop();
  EXPECT_TRUE(dEOF());
}

// A refused opening must neither occupy the slot nor write to the file, whichever check refuses
// it.
TEST_F(IndexOpen, RefusalsLeaveTheSlotEmptyAndTheFileUntouched) {
  MakeSongs("CD2", {{1, "Abba"}, {2, "Beat"}});
  std::string path = FullName("T");
  std::string table = AreaHost(1)->TableName();
  ind::Header good = TwoRecordHeader(4);
  // Fields are record, node, right child, left child, parent, key: "Abba" is the root (parent 0)
  // and "Beat" its right child. This tree agrees with the two-record table, so each case below
  // fails for its one deviation.
  std::vector<ind::Node> nodes = {{1, 1, 2, 0, 0, "Abba"}, {2, 2, 0, 0, 1, "Beat"}};
  ind::Header badSignature = good;
  badSignature.signature[0] = 'X';
  // Three against the two records of the table; the nodes themselves stay correct.
  ind::Header badCount = good;
  badCount.recordCount = 3;
  // The cases share T.IND, so writing is held back in a function that runs just before the opening
  // under test. In the last case the file is good and the key function is wrong: it returns five
  // characters where the header says 4.
  struct Case {
    const char* what;
    std::function<void()> write;
    KeyFunction key;
    int code;
    std::string text;
  } cases[] = {
      {"signature", [&] { WriteInd("T.IND", badSignature, nodes); }, TitleKey(), 223,
       "Inkorrekte Indexversion: " + path},
      {"count", [&] { WriteInd("T.IND", badCount, nodes); }, TitleKey(), 222,
       "Beschädigte Indexdatei. \r\nUnstimmigkeit beim Datensatz-Zählen zwischen "_cp + path +
           " und " + table},
      {"short header", [&] { WriteBytes("T.IND", "1T\x01"); }, TitleKey(), 222,
       "Beschädigte Indexdatei. "_cp + path + " (ungültige Knotengröße)."_cp + kReindexAdvice},
      {"key length", [&] { WriteInd("T.IND", good, nodes); }, TitleKey(5), 216,
       "Benützer-definierte Schlüsselfunktion gibt unkorrekte Schlüssellänge.\r\n"
       "Erwartete Schlüssellänge=   4\r\nSchlüssel= [Beat ] "_cp +
           path + " [Set_Index_To]"},
  };
  for (const Case& c : cases) {
    c.write();
    // Read after the case has written its file, so that a later difference can come only from the
    // refused opening.
    std::string bytes = Bytes("T.IND");
    EngineError e = ErrorOf([&] { Set_Index_To(c.key, "t nocache", 1); });
    EXPECT_EQ(e.Code(), c.code) << c.what;
    EXPECT_EQ(e.Text(), c.text) << c.what;
    EXPECT_EQ(Slots().Slot(1), nullptr) << c.what;
    EXPECT_EQ(Bytes("T.IND"), bytes) << c.what;
  }
}

TEST_F(IndexOpen, WrongArgumentsAreRefused) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  std::string path = FullName("T");
  std::string table = AreaHost(1)->TableName();
  // This text quotes the name as passed, "t"; the refusal of the null key function below quotes it
  // as "T", without the option.
  EngineError range = ErrorOf([&] { Set_Index_To(TitleKey(), "t", 17); });
  EXPECT_EQ(range.Code(), 220);
  EXPECT_EQ(range.Text(),
            "Indexdatei-Anordnungsparameter außer Reichweite "
            "[Set_Index_To(<>,t,17)]"_cp);
  EngineError nil = ErrorOf([&] { Set_Index_To(nullptr, "t nocache", 2); });
  EXPECT_EQ(nil.Code(), 220);
  EXPECT_EQ(nil.Text(),
            "Versuch die Indexdatei mit NIL-Zeiger zu öffnen. [SET_INDEX_TO(<>,T,2)]"_cp);

  Set_Index_To(TitleKey(), "t nocache", 1);
  // "t" and "T.IND" are the same file, so a free second slot doesn't help.
  EngineError twice = ErrorOf([&] { Set_Index_To(TitleKey(), "T.IND", 2); });
  EXPECT_EQ(twice.Code(), 220);
  EXPECT_EQ(twice.Text(), "Indexdatei bereits geöffnet: "_cp + path + " für "_cp + table + "\n\r" +
                              "Versuch Indexdatei gleichen Namens zu öffnen für "_cp + table +
                              ". [Index_On]");
  EXPECT_EQ(Slots().Slot(2), nullptr);

  // The same file from another work area.
  Select(2);
  DbfTable::Create(TableFileName(Path("OTHER")), SongFields(), kDbfCodePage437, "TEST");
  SongBuffer other{};
  USE(Path("OTHER"), &other, sizeof other);
  EXPECT_EQ(ErrorOf([&] { Set_Index_To(TitleKey(), "t", 1); }).Code(), 220);

  // Area 5 has no table. U.IND doesn't exist either, yet the missing table is what gets reported.
  Select(5);
  EngineError noTable = ErrorOf([&] { Set_Index_To(TitleKey(), "u", 1); });
  EXPECT_EQ(noTable.Code(), 215);
  EXPECT_EQ(noTable.Text(),
            "Versuch die Indexdatei U ohne offene DBF Datei zu öffnen. "
            "[SET_INDEX_TO(<>,U,1)]"_cp);
  EXPECT_EQ(ErrorOf([] { CurrentOrder(); }).Code(), 215);
  EXPECT_EQ(ErrorOf([] { SET_ORDER_TO(1); }).Text(),
            "Keine Datei im aktuellen Arbeitsbereich geöffnet [SET_ORDER_TO(1)]"_cp);
  Select(1);
}

TEST_F(IndexOpen, EmptyNameClosesTheSlotAndWritesItsHeader) {
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  Set_Index_To(TitleKey(), "t nocache", 1);
  AppendTitles({"Abba", "Beat"});
  EXPECT_EQ(HeaderOf("T.IND").recordCount, 0);  // writes are buffered: no write-through
  // A name of blanks closes the slot, and closing brings the count of 2 to the header on disk,
  // which still said 0 after the appends.
  Set_Index_To(TitleKey(), "  ", 1);
  EXPECT_EQ(Slots().Slot(1), nullptr);
  EXPECT_EQ(HeaderOf("T.IND").recordCount, 2);
  EXPECT_EQ(CurrentOrder(), 0);
  Set_Index_To(TitleKey(), "t", 1);  // opens again, now with a node cache
  EXPECT_TRUE(Slots().HasNodeCache());
}

class IndexOrder : public IndexTest {
 protected:
  // Three empty index files opened in slots 1 to 3: title, CD number, title descending.
  void OpenThree() {
    // Call this while the table is still empty: the headers count 0 records and opening compares
    // that with the table. Songs appended afterwards enter the three indexes together. The lengths
    // 4 and 5 must match what TitleKey and CdKey return.
    WriteEmptyInd("A.IND", 4);
    WriteEmptyInd("B.IND", 5);
    WriteEmptyInd("C.IND", 4);
    Set_Index_To(TitleKey(), "a nocache", 1);
    Set_Index_To(CdKey(), "b nocache", 2);
    Set_Index_To(TitleKey(), "c descending nocache", 3);
  }
  // The slot must be open, since its pointer is used unchecked.
  std::string FileIn(int slot) { return Slots().Slot(slot)->fileName; }
};

TEST_F(IndexOrder, SetOrderToExchangesTheSlots) {
  MakeSongs("CD2", {});
  OpenThree();
  // Records 1 Bert, 2 Cora, 3 Alfa: by title 3, 1, 2, by CD number 1, 2, 3.
  AppendTitles({"Bert", "Cora", "Alfa"});
  GoTop();
  EXPECT_EQ(RecNo(), 3);

  GO(1);
  // Slots 1 and 3 change places, A B C to C B A, because slot 1 holds the index that leads. The
  // record stays current.
  SET_ORDER_TO(3);
  EXPECT_EQ(CurrentOrder(), 3);
  EXPECT_EQ(FileIn(1), FullName("C"));
  EXPECT_EQ(FileIn(2), FullName("B"));
  EXPECT_EQ(FileIn(3), FullName("A"));
  EXPECT_EQ(RecNo(), 1);
  SKIP(1);  // descending titles: Cora, Bert, Alfa
  EXPECT_EQ(RecNo(), 3);
  SET_ORDER_TO(3);  // the current order only re-positions
  EXPECT_EQ(RecNo(), 3);
  SKIP(-1);
  EXPECT_EQ(RecNo(), 1);

  // The earlier exchange is undone first: C B A goes back to A B C, then slots 1 and 2 change
  // places, giving B A C. Exchanging directly would give B C A.
  SET_ORDER_TO(2);
  EXPECT_EQ(CurrentOrder(), 2);
  EXPECT_EQ(FileIn(1), FullName("B"));
  EXPECT_EQ(FileIn(2), FullName("A"));
  EXPECT_EQ(FileIn(3), FullName("C"));
  GoBottom();
  EXPECT_EQ(RecNo(), 3);

  SET_ORDER_TO(1);
  EXPECT_EQ(FileIn(1), FullName("A"));
  EXPECT_EQ(FileIn(2), FullName("B"));
  EXPECT_EQ(FileIn(3), FullName("C"));
}

TEST_F(IndexOrder, AfterTheLastKeyStaysAtTheEnd) {
  MakeSongs("CD2", {});
  OpenThree();
  AppendTitles({"Bert", "Cora", "Alfa"});
  // "Zora" sorts after "Cora", so the position is past the end, record count plus one.
  // SET_ORDER_TO(2) keeps it there, and SKIP(-1) then goes by the new order: by title it would
  // reach record 2.
  FIND("Zora");
  EXPECT_EQ(RecNo(), 4);
  SET_ORDER_TO(2);
  EXPECT_EQ(RecNo(), 4);
  SKIP(-1);
  EXPECT_EQ(RecNo(), 3);  // the last CD number
}

// Three different refusals: no index open at all (221), an order below 1 (220), and a slot number
// with nothing in it (221). The order in force survives them.
TEST_F(IndexOrder, WrongOrdersAreRefused) {
  MakeSongs("CD2", {});
  std::string table = AreaHost(1)->TableName();
  EngineError none = ErrorOf([] { SET_ORDER_TO(1); });
  EXPECT_EQ(none.Code(), 221);
  EXPECT_EQ(none.Text(), "Primärer Index nicht geöffnet. (DBF="_cp + table + ") [SET_ORDER_TO(1)]");
  OpenThree();
  EngineError range = ErrorOf([] { SET_ORDER_TO(0); });
  EXPECT_EQ(range.Code(), 220);
  EXPECT_EQ(range.Text(),
            "Unzulässige Indexdatei-Folge: SET_ORDER_TO. (DBF="_cp + table + ") [SET_ORDER_TO(0)]");
  EngineError missing = ErrorOf([] { SET_ORDER_TO(5); });
  EXPECT_EQ(missing.Code(), 221);
  EXPECT_EQ(missing.Text(), "Indexdatei nicht geöffnet.. (DBF="_cp + table + ") [SET_ORDER_TO(5)]");
  EXPECT_EQ(CurrentOrder(), 1);
}

TEST_F(IndexOrder, ClosingTheTableRestoresTheOpeningOrder) {
  MakeSongs("CD2", {});
  OpenThree();
  AppendTitles({"Bert"});
  // Leaves B A C in the slots; closing the table must drop that exchange, or the reopened files
  // would start with order 2.
  SET_ORDER_TO(2);
  CloseDbf();
  USE(Path("CD2"), &song_, sizeof song_);
  Set_Index_To(TitleKey(), "a nocache", 1);
  Set_Index_To(CdKey(), "b nocache", 2);
  EXPECT_EQ(CurrentOrder(), 1);
  EXPECT_EQ(FileIn(1), FullName("A"));
}

}  // namespace
}  // namespace kavelo

namespace kavelo {
namespace {

// Without Cora the records close up: Bert 1, Alfa 2, Dora 3. The rebuilt indexes must carry these
// new numbers, and the exchanged slots C B A must stay as SET_ORDER_TO(3) left them.
TEST_F(IndexOrder, PackRebuildsEveryIndexInItsSlotAndKeepsTheOrder) {
  MakeSongs("CD2", {});
  OpenThree();
  AppendTitles({"Bert", "Cora", "Alfa", "Dora"});
  GO(2);
  DeleteRec();
  SET_ORDER_TO(3);
  Pack();
  EXPECT_EQ(RecCount(), 3);
  EXPECT_EQ(CurrentOrder(), 3);
  EXPECT_EQ(FileIn(1), FullName("C"));
  EXPECT_EQ(FileIn(3), FullName("A"));
  // Three keys are expected per slot, one for each record left, in the two slots that don't lead
  // as well.
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_TRUE(CheckOpenIndex(Slots(), slot, 3, nullptr).Sound()) << slot;
  }
  GoTop();  // descending titles: Dora, Bert, Alfa
  EXPECT_EQ(RecNo(), 3);
}

}  // namespace
}  // namespace kavelo
