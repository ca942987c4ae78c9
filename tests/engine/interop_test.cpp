// Interoperability with Debian's python3-dbfread: tables the engine writes read back with the
// same values, and tables another tool wrote open here.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "platform/cp437.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

#pragma pack(push, 1)
// Exchanges tables with Python scripts in both directions: the engine writes and a script prints
// the records, or a script writes and the engine opens the result. Packed structs serve as record
// buffers that USE binds to a table, so their layout must match its fields. The scripts run
// through a shell pipe, and each test is skipped when the Python module cannot be imported.
struct CdBuffer {
  bool Deleted;
  PStr<5> Nr;
  PStr<40> Titel;
  PStr<30> Interpret;
  PStr<7> Dauer;
  PStr<4> Jahr;
  PStr<1> Art;
  int32_t AnzahlTitel;
  PStr<20> Stil;
  PStr<30> Sonst;
};
struct GadBuffer {
  bool Deleted;
  PStr<5> GadNr;
  int32_t Palette;
  bool Markers;
};
#pragma pack(pop)
// A PStr<n> takes n + 1 bytes, so the sum is 1 + 6 + 41 + 31 + 8 + 5 + 2 + 4 + 21 + 31 = 150.
// Padding would break it, hence the packing.
static_assert(sizeof(CdBuffer) == 150);
static_assert(sizeof(GadBuffer) == 12);

// Returns what the command prints. A pipe that cannot be opened gives an empty string; a non-zero
// exit fails the test but still returns the output.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> chunk;
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
    out.append(chunk.data(), n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

std::string Script(const std::string& name) {
  return std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR + "/tests/engine/interop/" + name;
}

class Interop : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbfread is missing (scripts/install-deps.sh installs it)";
    }
  }
};

TEST_F(Interop, TablesWeWriteReadBackInDbfread) {
  CreateTable(Path("CD1"), {{"NR", 'C', 5, 0},
                            {"TITEL", 'C', 40, 0},
                            {"INTERPRET", 'C', 30, 0},
                            {"DAUER", 'C', 7, 0},
                            {"JAHR", 'C', 4, 0},
                            {"ART", 'C', 1, 0},
                            {"ANZAHL", 'N', 3, 0},
                            {"STIL", 'C', 20, 0},
                            {"SONST", 'C', 30, 0}});
  CdBuffer cd{};
  USE(Path("CD1"), &cd, sizeof cd);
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
  CloseDbf();

  std::string out = RunCommand(Script("read_dbf.py") + " " + Path("CD1.DBF"));
  EXPECT_NE(out.find(R"(["ANZAHL", "N", 3, 0])"), std::string::npos) << out;
  // The script prints UTF-8 and drops the padding, so the expected text is a plain literal,
  // without the _cp used for the buffer.
  EXPECT_NE(
      out.find(R"({"deleted": false, "NR": "   12", "TITEL": "Über alles", "INTERPRET": "Müller", )"
               R"("DAUER": "", "JAHR": "", "ART": "C", "ANZAHL": 14, "STIL": "", "SONST": ""})"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find(R"({"deleted": true, "NR": "    3", "TITEL": "Zu viele")"), std::string::npos)
      << out;

  // The second table uses another work area and covers a logical field.
  Select(3);
  CreateTable(Path("CDGAD"),
              {{"GADNR", 'C', 5, 0}, {"PALETTE", 'N', 1, 0}, {"MARKERS", 'L', 1, 0}});
  GadBuffer gad{};
  USE(Path("CDGAD"), &gad, sizeof gad);
  gad.GadNr = "    4";
  gad.Palette = 3;
  gad.Markers = true;
  Append();
  CloseDbf();
  Select(1);
  out = RunCommand(Script("read_dbf.py") + " " + Path("CDGAD.DBF"));
  EXPECT_NE(out.find(R"({"deleted": false, "GADNR": "    4", "PALETTE": 3, "MARKERS": true})"),
            std::string::npos)
      << out;
}

TEST_F(Interop, CdTableWrittenByAnotherToolOpens) {
  // Both widths are read into the same int32_t, so the width of the number field does not affect
  // the buffer size.
  for (int anzahlWidth : {3, 5}) {
    RunCommand(Script("write_cd_table.py") + " " + Path("CD1.DBF") + " 40 " +
               std::to_string(anzahlWidth));
    CdBuffer cd{};
    USE(Path("CD1"), &cd, sizeof cd);
    EXPECT_EQ(RecCount(), 2);
    EXPECT_EQ(cd.Nr.Str(), "   12");
    // Character fields come back padded to their full width: 3 + 37 = 40.
    EXPECT_EQ(cd.Titel.Str(), "ABC" + std::string(37, ' '));
    EXPECT_EQ(cd.Interpret.Str(), "Müller"_cp + std::string(24, ' '));
    // The braces make a copy, because EXPECT_EQ takes references and a packed member cannot be
    // bound to one.
    EXPECT_EQ(int32_t{cd.AnzahlTitel}, 12);
    EXPECT_EQ(cd.Sonst.Str().substr(0, 9), "signiert ");
    SKIP(1);
    EXPECT_EQ(cd.Titel.Str().substr(0, 10), "Über alles"_cp);
    EXPECT_EQ(cd.Art.Str(), "L");
    EXPECT_EQ(int32_t{cd.AnzahlTitel}, 0);
    Settings().dateFormat = DateFormat::kGerman;
    EXPECT_EQ(LUpdate(), "31.12.99");
    CloseDbf();
  }
}

TEST_F(Interop, TitelOfWidth35IsRefusedWithTheBufferSizeMessage) {
  RunCommand(Script("write_cd_table.py") + " " + Path("CD1.DBF") + " 35 3");
  CdBuffer cd{};
  try {
    USE(Path("CD1"), &cd, sizeof cd);
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBufferSize);
    // With 35 characters TITEL needs 36 bytes instead of 41, so 150 becomes 145.
    EXPECT_EQ(e.Text(), "Ungleiche Puffer- und Datensatzgröße der Datenbank: "_cp +
                            Path("CD1.DBF") + "\r\nRecord Size=145, Buffer Size=150 [USE]");
  }
  // A refused USE must leave the work area empty.
  EXPECT_EQ(AreaHost(1), nullptr);
}

}  // namespace
}  // namespace kavelo
