/*
 * Searches a small song table for text, then copies, renames and erases table files, checking
 * results, error codes and where the table is left standing. The fixture builds the table anew for
 * each test, with song numbers equal to record numbers, so a position can be read from either.
 * Search returns the number of the field that holds the text, or 0, and a miss leaves the table
 * where it was. Copies are written from the current area, so the test that reads one back opens it
 * in a second area with its own buffer.
 */
#include <gtest/gtest.h>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/search.h"
#include "engine/table_files.h"
#include "fake_index.h"
#include "platform/cp437.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

class SearchCopy : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    DbfTable::Create(TableFileName(Path("CD2")), SongFields(), kDbfCodePage437, "TEST");
    USE(Path("CD2"), &song_, sizeof song_);
    const char* performers[] = {"The Beatles", "Die Ärzte", "ABBA", "Müller", "the beatles"};
    int nr = 1;
    for (const char* p : performers) {
      SetSong(nr++, "    1", Utf8ToCp437(p), "Titel");
      Append();
    }
  }
};

// Letters outside A to Z must match exactly: "MüLLER" finds "Müller", "MÜLLER" does not. Field 0
// searches all fields and returns the one that matched. "bba " matches ABBA together with the
// first blank that pads its field, but a text of blanks alone finds nothing.
TEST_F(SearchCopy, CaselessForAToZOnly) {
  struct Case {
    std::string text;
    int field;
    int foundField;
    int32_t recNo;
  } cases[] = {
      {"beatles", 3, 3, 1},   {"BEATLES", 0, 3, 1},   {"ärzte"_cp, 3, 0, 0}, {"Ärzte"_cp, 3, 3, 2},
      {"MÜLLER"_cp, 3, 0, 0}, {"MüLLER"_cp, 3, 3, 4}, {"bba ", 3, 3, 3},     {"titel", 4, 4, 1},
      {"titel", 3, 0, 0},     {"", 3, 0, 0},          {"   ", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting on the last record shows that a search with true begins at the top, and that a miss
    // comes back to record 5.
    GO(5);
    EXPECT_EQ(Search(c.text, c.field, true), c.foundField) << c.text;
    EXPECT_EQ(RecNo(), c.foundField ? c.recNo : 5) << c.text;
  }
}

// A text in the last columns of a field that it fills (performer 30, title 32) is found; one
// byte more, a blank included, is not.
TEST_F(SearchCopy, TextAtTheFieldsEndIsFoundAndOneByteMoreIsNot) {
  // 25 + 5 bytes fill the performer field's 30, and 25 + 7 fill the title's 32, so no padding
  // blank follows either text.
  const std::string performer = std::string(25, 'p') + "Ende!";
  const std::string title = std::string(25, 't') + "Schluss";
  SetSong(6, "    1", performer, title);
  Append();
  struct Case {
    std::string text;
    int field;
    int foundField;
  } cases[] = {
      {"Ende!", 3, 3},   {"pEnde!", 3, 3}, {"ende!", 3, 3},         {performer, 3, 3},
      {"Ende! ", 3, 0},  {"Ende!x", 3, 0}, {performer + "p", 3, 0}, {"Schluss", 4, 4},
      {"Schluss", 0, 4}, {title, 4, 4},    {"Schluss ", 4, 0},      {"p" + performer, 3, 0},
  };
  for (const auto& c : cases) {
    GO(1);
    EXPECT_EQ(Search(c.text, c.field, true), c.foundField) << c.text;
    EXPECT_EQ(RecNo(), c.foundField ? 6 : 1) << c.text;
  }
}

// The current record is not searched again: from record 1, itself a match, the search goes on to
// 5. From the end position it finds nothing and stays there.
TEST_F(SearchCopy, FromCurrentGoesOnAfterTheCurrentRecord) {
  GoTop();
  EXPECT_EQ(Search("beatles", 3, false), 3);
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(Search("beatles", 3, false), 0);
  EXPECT_EQ(RecNo(), 5);
  SKIP(1);
  EXPECT_EQ(Search("beatles", 3, false), 0);
  EXPECT_TRUE(dEOF());
}

// Record 1 is hidden by its deletion mark and record 5 by the filter, which leaves no visible
// match until the filter is cleared.
TEST_F(SearchCopy, HiddenRecordsAreNotFound) {
  Settings().hideDeleted = true;
  GO(1);
  DeleteRec();
  SetFilter([this] { return song_.SongNr != 5; });
  GO(3);
  EXPECT_EQ(Search("beatles", 3, true), 0);
  EXPECT_EQ(RecNo(), 3);
  // The filter reads song_, so the search has loaded other records into it; after a miss the
  // buffer must hold record 3 again.
  EXPECT_EQ(int32_t{song_.SongNr}, 3);
  ClearFilter();
  EXPECT_EQ(Search("beatles", 3, true), 3);
  EXPECT_EQ(RecNo(), 5);
}

TEST_F(SearchCopy, FieldNumberOutsideTheTableIsAnEngineError) {
  EXPECT_THROW(Search("x", 6, true), EngineError);
}

TEST_F(SearchCopy, CopyHoldsVisibleRecordsInIndexOrder) {
  Settings().hideDeleted = true;
  Settings().engineQuestions = false;
  GO(2);
  DeleteRec();
  // The fake index runs through the records backwards. Without it the copy would hold 1, 3, 4, 5.
  AreaIndexes(1) = std::make_unique<FakeIndex>(*AreaHost(1));
  CreateTable(Path("CDSort"), SongFields());  // an old copy is overwritten
  CopyTo(Path("CDSort"));
  EXPECT_TRUE(dEOF());
  EXPECT_TRUE(FileExists(Path("CDSORT.DBF")));
  Select(2);
  SongBuffer copy{};
  USE(Path("CDSORT"), &copy, sizeof copy);
  std::vector<int32_t> numbers;
  for (GoTop(); !dEOF(); SKIP(1)) numbers.push_back(int32_t{copy.SongNr});
  EXPECT_EQ(numbers, (std::vector<int32_t>{5, 4, 3, 1}));
  CloseDbf();
  Select(1);
}

TEST_F(SearchCopy, CopyOntoAnOpenTableIsRefused) {
  try {
    CopyTo(Path("CD2"));
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrTableInUse);
  }
  // The refusal must come before the target is emptied, since the target is the source itself.
  EXPECT_EQ(RecCount(), 5);
}

TEST_F(SearchCopy, EraseAndRename) {
  Settings().engineQuestions = false;
  CopyTo(Path("CDTSort"));
  std::string from = Path("CDTSORT.DBF"), to = Path("CD1.DBF");
  RenameFile(from, to);
  EXPECT_FALSE(FileExists(from));
  EXPECT_TRUE(FileExists(to));
  try {
    RenameFile(from, to);
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrFileNotFound);
    EXPECT_EQ(e.Text(), "Fehler beim Umbenennen von " + from + " in " + to +
                            ": Datei oder Ordner nicht gefunden; bitte Ordner und Dateinamen "
                            "prüfen"_cp);
  }
  // The source exists again and so does the target, so this rename is refused rather than
  // replacing CD1.DBF.
  CopyTo(Path("CDTSort"));
  try {
    RenameFile(from, to);
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrAccessDenied);
  }
  EraseFile(to);
  EXPECT_FALSE(FileExists(to));
  // Erasing a file that is already gone raises no error.
  EraseFile(to);
}

}  // namespace
}  // namespace kavelo
