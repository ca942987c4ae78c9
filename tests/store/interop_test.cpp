// Interoperability with Debian's python3-dbfread: the catalogue's tables as the program
// writes them read back with the same values, and a CD table another tool wrote opens here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "interop_command.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/table_layouts.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

// The system's interpreter is named by its full path because Debian's package installs dbfread for
// that one; another python3 on the PATH may lack it.
std::string Script(const std::string& name) {
  return std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR + "/tests/store/interop/" + name;
}

// The three empty tables of the catalogue in the test's folder (StoreTest), opened here
// without index files.
class Interop : public StoreTest {
 protected:
  static std::string Path(const std::string& name) {
    return (std::filesystem::current_path() / name).string();
  }
  void SetUp() override {
    StoreTest::SetUp();
    // The import is tried in a process of its own; a skip in SetUp keeps the test body from
    // running.
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbfread is missing (scripts/install-deps.sh installs it)";
    }
  }
};

TEST_F(Interop, TablesWeWriteReadBackInDbfread) {
  CdRecord& cd = Buffers().Cd;
  // USE ties the table to this buffer: the assignments below fill the buffer, and Append stores it
  // as a new record.
  USE("CD1", &cd, sizeof cd);
  cd.Nr = "   12";
  cd.Titel = "Über alles"_cp;
  cd.Interpret = "Müller"_cp;
  cd.Art = "C";
  cd.AnzahlTitel = 14;
  Append();
  cd.Nr = "    3";
  cd.Titel = "Zu viele";
  cd.AnzahlTitel = 12345;  // too wide for N(3): asterisks
  Append();
  DeleteRec();
  // The tables are closed before the script runs, since another process sees only what has reached
  // the file.
  CloseAllAreas();

  std::string out = RunCommand(Script("read_dbf.py") + " " + Path("CD1.DBF"));
  EXPECT_NE(out.find(R"(["ANZTITEL", "N", 3, 0])"), std::string::npos) << out;
  // The text is held in code page 437 here and must come back as UTF-8. The leading blanks of NR
  // are kept, while the padding after the text is gone.
  EXPECT_NE(
      out.find(R"({"deleted": false, "NR": "   12", "TITEL": "Über alles", "INTERPRET": "Müller", )"
               R"("DAUER": "", "JAHR": "", "ART": "C", "ANZTITEL": 14, "STIL": "", "SONST": ""})"),
      std::string::npos)
      << out;
  // The deleted record is still in the file, only marked. The pattern stops after TITEL, so what
  // the reader makes of the asterisks is left open.
  EXPECT_NE(out.find(R"({"deleted": true, "NR": "    3", "TITEL": "Zu viele")"), std::string::npos)
      << out;

  GadRecord& gad = Buffers().Gad;
  USE("CDGAD", &gad, sizeof gad);
  gad.GadNr = "    4";
  gad.Palette = 3;
  gad.Markers = true;
  Append();
  CloseAllAreas();
  out = RunCommand(Script("read_dbf.py") + " " + Path("CDGAD.DBF"));
  EXPECT_NE(out.find(R"({"deleted": false, "GADNR": "    4", "PALETTE": 3, "MARKERS": true})"),
            std::string::npos)
      << out;
}

TEST_F(Interop, CdTableWrittenByAnotherToolOpens) {
  // The width of ANZTITEL in the file may differ from the program's own 3, because the number is
  // converted into the same buffer field either way. Text fields have no such freedom, as the next
  // test shows.
  for (int anzahlWidth : {3, 5}) {
    RunCommand(Script("write_cd_table.py") + " " + Path("CD1.DBF") + " 40 " +
               std::to_string(anzahlWidth));
    CdRecord& cd = Buffers().Cd;
    USE("CD1", &cd, sizeof cd);
    EXPECT_EQ(RecCount(), 2);
    // USE has already read the first record into the buffer, so no GoTop is needed before these
    // checks.
    EXPECT_EQ(cd.Nr.Str(), "   12");
    EXPECT_EQ(cd.Titel.Str(), "ABC" + std::string(37, ' '));
    EXPECT_EQ(cd.Interpret.Str(), "Müller"_cp + std::string(24, ' '));
    EXPECT_EQ(int32_t{cd.AnzahlTitel}, 12);
    EXPECT_EQ(cd.Sonst.Str().substr(0, 9), "signiert ");
    SKIP(1);
    EXPECT_EQ(cd.Titel.Str().substr(0, 10), "Über alles"_cp);
    EXPECT_EQ(cd.Art.Str(), "L");
    EXPECT_EQ(int32_t{cd.AnzahlTitel}, 0);
    Settings().dateFormat = DateFormat::kGerman;
    // The date comes from the table file the script wrote, so it is fixed; the German format set
    // above gives it as day, month and two-digit year.
    EXPECT_EQ(LUpdate(), "31.12.99");
    // Closed here so that the next round can write CD1.DBF anew and open it in the same area.
    CloseAllAreas();
  }
}

TEST_F(Interop, TitelOfWidth35IsRefusedWithTheBufferSizeMessage) {
  RunCommand(Script("write_cd_table.py") + " " + Path("CD1.DBF") + " 35 3");
  CdRecord& cd = Buffers().Cd;
  try {
    USE("CD1", &cd, sizeof cd);
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBufferSize);
    // TITEL is 5 characters short of 40, which makes the record 145 bytes against the buffer's
    // 150. Reading it anyway would shift every field after the title.
    EXPECT_EQ(e.Text(),
              "Ungleiche Puffer- und Datensatzgröße der Datenbank: CD1.DBF\r\n"_cp
              "Record Size=145, Buffer Size=150 [USE]");
  }
  // A refused USE must leave the area without a table.
  EXPECT_EQ(AreaHost(1), nullptr);
}

}  // namespace
}  // namespace kavelo
