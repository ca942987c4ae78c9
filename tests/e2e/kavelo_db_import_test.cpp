// Bringing CDs in and out with the companion tool, as a user runs it: read-cd on generated
// BIN/CUE images, import-cue, import-cddb and import-csv on files the tests write, the stored
// records read back with python3-dbfread, export to CSV and HTML (the page opened in headless
// chromium), damaged input refused with nothing stored, check's findings of the catalogue,
// and the program showing an imported CD.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// One second of CD audio is 75 frames of 2352 bytes, that is 176400 bytes, the same as 44100
// samples of 4 bytes in kWaveBytesPerSecond. A BIN and a WAVE of equal length therefore hold the
// same amount of sample data.
constexpr int kFrameBytes = 2352;
constexpr int kFramesPerSecond = 75;
constexpr int kWaveBytesPerSecond = 44100 * 4;

// Binary mode keeps the CRLF, NUL and broken UTF-8 bytes of the inputs as they are. An existing
// file is replaced, and the temporary stream is closed at the end of the statement, so a tool
// started next reads the whole file.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the bytes by shifting, lowest first, so the result doesn't depend on the byte order of
// the machine. 44100 is 0xAC44 and gives 44 AC 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A WAVE file of silence (44.1 kHz, 16 bit, stereo).
std::string Wave(int seconds) {
  // Wave(5) has 5 * 176400 = 882000 data bytes. The product is formed in int before the cast, so
  // it has room for 12173 seconds.
  const uint32_t data = static_cast<uint32_t>(seconds * kWaveBytesPerSecond);
  // The explicit length 4 is needed because the literals contain NUL bytes; built from the bare
  // pointer, the first string would end after \x01. The fields are PCM, 2 channels, sample rate,
  // bytes per second, 4 bytes per sample pair and 16 bits.
  std::string fmt = std::string("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(kWaveBytesPerSecond) +
                    std::string("\x04\x00\x10\x00", 4);
  // The RIFF size counts everything after itself: "WAVE" (4), the fmt chunk's header and body (8 +
  // 16), the data chunk's header (8) and the data. For Wave(2) that is 352800 + 36 = 352836 in a
  // file of 352844 bytes.
  return "RIFF" + Le32(4 + 8 + 16 + 8 + data) + "WAVE" + "fmt " + Le32(16) + fmt + "data" +
         Le32(data) + std::string(data, '\0');
}

// Every test works in its own directory: "cat" is the catalogue the tool writes, "in" holds the
// inputs and is the tool's working directory. Bare file names in a command therefore mean files in
// "in", and the tool's messages are expected to repeat them just as they were given.
class KaveloDbImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side in separate processes
    // out of each other's files.
    root_ = fs::temp_directory_path() /
            ("kavelo-import-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same process id may have left, since TearDown would not
    // have run for it.
    fs::remove_all(root_);
    // Only "in" is made here, along with root_ above it; the catalogue directory is left to the
    // tool's create command.
    fs::create_directories(root_ / "in");
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs on a catalogue
    // that was not created. TearDown still runs.
    ASSERT_EQ(Run("create " + Dir()).code, 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The arguments go into a shell line unquoted, so a caller has to quote what the shell would
  // interpret, as the tests do with --sep ';'. The second argument lies beside "in" and not inside
  // it, apart from the test's inputs.
  ToolRun Run(const std::string& args) {
    return RunCaught("cd " + In() + " && " + TmuxSession::BuildPath("kavelo-db") + " " + args,
                     (root_ / "tool").string());
  }
  // The records of a table as python3-dbfread reads them, one JSON object a line.
  std::string Records(const std::string& table) {
    std::string command = std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                          "/tests/store/interop/read_dbf.py " + (root_ / "cat" / table).string();
    // Starts at a failing value, so the expectation below holds only if a real exit status of 0
    // was filled in.
    int code = -1;
    std::string out = CommandOutput(command, &code);
    // Not an ASSERT, since those can't be used in a function that returns a value. A failing
    // reader still fails the test, and the caller goes on with whatever text arrived.
    EXPECT_EQ(code, 0);
    return out;
  }
  // Counts the records that are not marked as deleted. It relies on the exact spelling of the
  // "deleted" field in the reader's JSON, including the blank after the colon.
  int RecordCount(const std::string& table) {
    std::string records = Records(table);
    int n = 0;
    // Stepping one character past each match keeps the search from finding the same one again.
    for (std::size_t at = 0; (at = records.find("\"deleted\": false", at)) != std::string::npos;
         ++at)
      ++n;
    return n;
  }
  std::string Dir() const { return (root_ / "cat").string(); }
  std::string In() const { return (root_ / "in").string(); }
  std::string InFile(const std::string& name) const { return (root_ / "in" / name).string(); }
  // A cue sheet disc.cue with its BIN of seconds[i] seconds of silence per track; cdText
  // adds the disc's and the tracks' TITLE and PERFORMER.
  void WriteImage(const std::string& name, const std::vector<int>& seconds, bool cdText) {
    // These lines stand before the first TRACK, which makes them the disc's own title and
    // performer and not a track's.
    std::string cue = cdText ? "PERFORMER \"Die Ärzte\"\nTITLE \"Live Öl\"\n" : "";
    cue += "FILE \"" + name + ".bin\" BINARY\n";
    // Start of the current track in seconds, and after the loop the length of the whole disc. For
    // {3, 2} the tracks start at 00:00:00 and 00:03:00 and the BIN is 5 seconds long, so the last
    // track's length follows only from the size of the BIN.
    int start = 0;
    for (std::size_t t = 0; t < seconds.size(); ++t) {
      char line[128];
      std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n", t + 1);
      cue += line;
      if (cdText) cue += "    TITLE \"Stück " + std::to_string(t + 1) + "\"\n";
      // Only the second track names a performer of its own. The others have none, so the tests can
      // tell a track's performer from one taken over from the disc.
      if (cdText && t == 1) cue += "    PERFORMER \"Gäste\"\n";
      // Times are minutes, seconds and frames; the frames stay 00 because the tracks last whole
      // seconds.
      std::snprintf(line, sizeof line, "    INDEX 01 %02d:%02d:00\n", start / 60, start % 60);
      cue += line;
      start += seconds[t];
    }
    WriteFile(InFile(name + ".cue"), cue);
    // For 5 seconds this writes 5 * 75 * 2352 = 882000 zero bytes. A size that doesn't match the
    // INDEX times would change the last track's duration.
    WriteFile(InFile(name + ".bin"),
              std::string(static_cast<std::size_t>(start * kFramesPerSecond * kFrameBytes), '\0'));
  }

  fs::path root_;
};

// A plain comparison of bytes: case, blanks and the UTF-8 form of umlauts must match exactly. An
// empty part is found in any text.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// libcdio looks for the image under the cue sheet's own name; read-cd opens the one the FILE
// line names, and says in German why it cannot where the sheet names none or a missing one.
TEST_F(KaveloDbImportTest, ReadCdOpensTheImageTheFileLineNames) {
  WriteImage("live", {3, 2}, true);
  // Only the cue sheet gets a new name; its FILE line still says live.bin. There is no other.bin,
  // so the run can succeed only by way of the FILE line.
  fs::rename(InFile("live.cue"), InFile("other.cue"));
  ToolRun run = Run("read-cd " + Dir() + " other.cue");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "CD 1 gespeichert: Live Öl (2 Titel)")) << run.out;
  EXPECT_TRUE(Has(run.out, "1 CD mit 2 Titeln vollständig gespeichert (Nummer 1).")) << run.out;
  struct Case {
    const char* cue;
    const char* why;
  };
  // The third sheet names the existing live.bin twice. Since that image can be opened, the number
  // of FILE lines is the only ground for refusing it, and the message counts the lines and not
  // different names.
  const Case cases[] = {
      {"FILE \"fehlt.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
       "das Abbild \"fehlt.bin\" aus der FILE-Zeile gibt es nicht"},
      {"TITLE \"Ohne\"\n", "die Cue-Datei nennt kein Abbild (keine FILE-Zeile)"},
      {"FILE \"live.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "FILE \"live.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
       "die Cue-Datei nennt 2 Dateien"},
  };
  for (const Case& c : cases) {
    WriteFile(InFile("bad.cue"), c.cue);
    ToolRun bad = Run("read-cd " + Dir() + " bad.cue");
    EXPECT_NE(bad.code, 0);
    EXPECT_TRUE(Has(bad.err, std::string("bad.cue: ") + c.why)) << bad.err;
  }
}

TEST_F(KaveloDbImportTest, ReadCdStoresTheDiscOfAnImageWithAndWithoutCdText) {
  WriteImage("live", {3, 2}, true);
  // No titles at all in this sheet: the CD is then stored as "Unbekannte CD" and its songs as
  // "Titel 1", "Titel 2" and so on, with empty performers. The length is 4 + 1 + 2 = 7 seconds.
  WriteImage("plain", {4, 1, 2}, false);
  ToolRun first = Run("read-cd " + Dir() + " live.cue");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_TRUE(Has(first.out, "CD 1 gespeichert: Live Öl (2 Titel)")) << first.out;
  ToolRun second = Run("read-cd " + Dir() + " plain.cue");
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_TRUE(Has(second.out, "CD 2 gespeichert: Unbekannte CD (3 Titel)")) << second.out;

  // NR is text, right-aligned to five characters, which is why the expected values carry four
  // blanks. The same form stands in CDNR of the song table and links the two.
  std::string cds = Records("CD1.DBF");
  EXPECT_TRUE(
      Has(cds, R"("NR": "    1", "TITEL": "Live Öl", "INTERPRET": "Die Ärzte", "DAUER": "00:05", )"
               R"("JAHR": "", "ART": "C", "ANZTITEL": 2)"))
      << cds;
  EXPECT_TRUE(Has(cds,
                  R"("NR": "    2", "TITEL": "Unbekannte CD", "INTERPRET": "", "DAUER": "00:07", )"
                  R"("JAHR": "", "ART": "C", "ANZTITEL": 3)"))
      << cds;
  std::string songs = Records("CD2.DBF");
  // Song 1 of CD 1 has no performer line and gets the disc's, song 2 keeps its own. Song 3 of CD 2
  // ends with the BIN: 7 - (4 + 1) = 2 seconds.
  for (
      const char* song :
      {R"("SONGNR": 1, "CDNR": "    1", "INTERPRET": "Die Ärzte", "TITEL": "Stück 1", "DAUER": "0:03")",
       R"("SONGNR": 2, "CDNR": "    1", "INTERPRET": "Gäste", "TITEL": "Stück 2", "DAUER": "0:02")",
       R"("SONGNR": 1, "CDNR": "    2", "INTERPRET": "", "TITEL": "Titel 1", "DAUER": "0:04")",
       R"("SONGNR": 3, "CDNR": "    2", "INTERPRET": "", "TITEL": "Titel 3", "DAUER": "0:02")"}) {
    EXPECT_TRUE(Has(songs, song)) << song << "\n" << songs;
  }
  EXPECT_EQ(Run("check " + Dir()).code, 0);
}

TEST_F(KaveloDbImportTest, ImportCueTakesDateGenreAndTheLastDurationFromTheAudioFile) {
  WriteFile(InFile("album.wav"), Wave(5));
  // The sheet has CRLF line ends, while the second one below has bare LF. Track 2 has a pregap:
  // INDEX 00 at 1 second and INDEX 01 at 2 seconds.
  WriteFile(InFile("album.cue"),
            "REM GENRE Hörspiel\r\nREM DATE 1979\r\nPERFORMER \"Erzähler\"\r\nTITLE \"Drei "
            "Fragezeichen\"\r\n"
            "FILE \"album.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Anfang\"\r\n    INDEX 01 "
            "00:00:00\r\n"
            "  TRACK 02 AUDIO\r\n    TITLE \"Ende\"\r\n    INDEX 00 00:01:00\r\n    INDEX 01 "
            "00:02:00\r\n");
  // Its FILE does not exist. read-cd refuses such a sheet, but import-cue needs the audio only for
  // the end of the last track, so it stores the CD and leaves the unknown durations empty.
  WriteFile(
      InFile("noaudio.cue"),
      "TITLE \"Ohne Datei\"\nFILE \"fehlt.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  ToolRun run = Run("import-cue " + Dir() + " album.cue noaudio.cue");
  ASSERT_EQ(run.code, 0) << run.err;
  std::string cds = Records("CD1.DBF");
  EXPECT_TRUE(Has(cds,
                  R"("TITEL": "Drei Fragezeichen", "INTERPRET": "Erzähler", "DAUER": "00:05", )"
                  R"("JAHR": "1979", "ART": "C", "ANZTITEL": 2, "STIL": "Hörspiel")"))
      << cds;
  EXPECT_TRUE(Has(cds, R"("NR": "    2", "TITEL": "Ohne Datei", "INTERPRET": "", "DAUER": "")"))
      << cds;
  std::string songs = Records("CD2.DBF");
  // Track 1 runs up to the next INDEX 01, not INDEX 00, so the pregap counts as part of it: 2
  // seconds and not 1.
  EXPECT_TRUE(Has(songs, R"("INTERPRET": "Erzähler", "TITEL": "Anfang", "DAUER": "0:02")"))
      << songs;
  // The last track has no following INDEX; its end is the length of the WAVE, 5 - 2 = 3 seconds.
  EXPECT_TRUE(Has(songs, R"("TITEL": "Ende", "DAUER": "0:03")")) << songs;
  // The missing title stays empty here, whereas read-cd fills in "Titel 1".
  EXPECT_TRUE(
      Has(songs, R"("SONGNR": 1, "CDNR": "    2", "INTERPRET": "", "TITEL": "", "DAUER": "")"))
      << songs;
}

TEST_F(KaveloDbImportTest, ImportCddbReadsLatin1AndUtf8AndFitsTheTexts) {
  // Offsets count frames from the start of the disc, 75 a second. Track 1 lasts (22650 - 150) / 75
  // = 300 seconds, or 5:00. The disc length includes the 150 frames (2 seconds) before track 1, so
  // the stored total is 602 - 2 = 600 seconds, or 10:00.
  const std::string offsets =
      "# xmcd\n# Track frame offsets:\n#\t150\n#\t22650\n# Disc length: 602 seconds\n";
  // \xC4 and \xE4 are Ä and ä in Latin-1. Each is followed by an ASCII letter, which is not valid
  // UTF-8, so the file can't be read as UTF-8.
  WriteFile(InFile("latin1"),
            offsets +
                "DTITLE=Die \xC4rzte / Das Beste vom Besten\nDYEAR=1997\n"
                "DGENRE=Punk\nTTITLE0=M\xE4nner sind Schweine\nTTITLE1=Schrei nach Liebe\n");
  // A disc by "Various" whose track titles have the form "performer / title"; the performer is
  // expected in the song's own INTERPRET field.
  WriteFile(InFile("utf8"),
            offsets +
                "DTITLE=Various / Łódź Sampler mit einem sehr langen Titel ohne Ende\n"
                "TTITLE0=Czesław Niemen / Dziwny jest ten świat\nTTITLE1=Nena / 99 Luftballons\n");
  ToolRun run = Run("import-cddb " + Dir() + " latin1 utf8");
  ASSERT_EQ(run.code, 0) << run.err;
  // The title is cut, with a warning, and the run still succeeds. "Lódz Sampler mit einem sehr
  // langen Titel" is exactly 40 characters, so " ohne Ende" is dropped.
  EXPECT_TRUE(Has(run.err, "Warnung: utf8: CD ab Zeile 1, CD-Titel gekürzt auf 40 Zeichen"))
      << run.err;
  // The four are Ł and ź in the CD title, ł in Czesław and ś in świat. The ó is not counted
  // because code page 437 has it.
  EXPECT_TRUE(Has(run.out, "4 Zeichen ohne Entsprechung in Codepage 437 ersetzt")) << run.out;
  std::string cds = Records("CD1.DBF");
  EXPECT_TRUE(Has(cds,
                  R"("NR": "    1", "TITEL": "Das Beste vom Besten", "INTERPRET": "Die Ärzte", )"
                  R"("DAUER": "10:00", "JAHR": "1997", "ART": "C", "ANZTITEL": 2, "STIL": "Punk")"))
      << cds;
  EXPECT_TRUE(Has(cds, R"("TITEL": "Lódz Sampler mit einem sehr langen Titel")")) << cds;
  std::string songs = Records("CD2.DBF");
  EXPECT_TRUE(
      Has(songs, R"("INTERPRET": "Die Ärzte", "TITEL": "Männer sind Schweine", "DAUER": "5:00")"))
      << songs;
  EXPECT_TRUE(Has(songs, R"("INTERPRET": "Czeslaw Niemen", "TITEL": "Dziwny jest ten swiat")"))
      << songs;
}

TEST_F(KaveloDbImportTest, DamagedInputEndsInOneMessageWithFileAndLineAndStoresNothing) {
  std::string tracks = "FILE \"x.bin\" BINARY\n";
  for (int t = 1; t <= 200; ++t) {
    tracks += "TRACK " + std::to_string((t - 1) % 99 + 1) + " AUDIO\nINDEX 01 " +
              std::to_string(t) + ":00:00\n";
  }
  struct Case {
    std::string command;
    std::string file;
    std::string bytes;
    std::string expected;
  };
  // Some inputs break more than one rule, which fixes the order of the checks: "long" and "badutf"
  // have no frame offsets either, yet the line length and the encoding are reported. Unlike the
  // Latin-1 file of the CDDB test, "badutf" holds a well-formed Ä next to the cut-off \xC3.
  const Case cases[] = {
      {"import-cue", "many.cue", tracks, "many.cue, Zeile 200: mehr als 99 Tracks"},
      {"import-cue", "neg.cue", "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 -0:01:00\n",
       "neg.cue, Zeile 3: INDEX-Zeit"},
      {"import-cue", "down.cue",
       "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:09:00\nTRACK 02 AUDIO\nINDEX 01 00:08:00\n",
       "down.cue, Zeile 5: INDEX 01 00:08:00 liegt nicht nach dem vorigen Track"},
      {"import-cue", "nofile.cue", "TRACK 01 AUDIO\nINDEX 01 00:00:00\n",
       "nofile.cue, Zeile 1: TRACK vor der ersten FILE-Zeile"},
      {"import-cddb", "nooff", "DTITLE=A / B\n", "nooff, Zeile 1: keine Track frame offsets"},
      {"import-cddb", "long", "DTITLE=" + std::string(100000, 'x') + "\n",
       "long, Zeile 1: Zeile länger als 4096 Zeichen"},
      {"import-cddb", "badutf", "DTITLE=Ä / \xC3\n", "badutf, Zeile 1: ungültiges UTF-8"},
      {"import-csv", "quote.csv", "Nummer,CD-Titel\n1,\"offen\n",
       "quote.csv, Zeile 2: Anführungszeichen wird nicht geschlossen"},
      {"import-csv", "wide.csv", "Nummer,CD-Titel\n1,a,b\n",
       "wide.csv, Zeile 2: 3 Felder, die Kopfzeile hat 2"},
      {"read-cd", "gibtsnicht.cue", "", "gibtsnicht.cue: gibt es nicht"},
      {"read-cd", "/dev/null", "", "/dev/null: keine CD im Laufwerk"},  // a drive without a disc
      {"import-cue", "gibtsnicht.cue", "", "gibtsnicht.cue: nicht zu lesen"},
  };
  for (const Case& c : cases) {
    // Empty bytes mean that no file is written: the case then tests a missing file or, with
    // /dev/null, a path outside the test's directory.
    if (!c.bytes.empty()) WriteFile(InFile(c.file), c.bytes);
    ToolRun run = Run(c.command + " " + Dir() + " " + c.file);
    EXPECT_EQ(run.code, 1) << c.file;
    EXPECT_TRUE(Has(run.err, "kavelo-db: " + c.expected)) << c.file << ": " << run.err;
    // All cases share one catalogue. The count of 0 is part of each message, and the record counts
    // after the loop confirm it in the tables.
    EXPECT_TRUE(Has(run.err, "davor 0 CDs mit 0 Titeln vollständig gespeichert")) << run.err;
  }
  EXPECT_EQ(RecordCount("CD1.DBF"), 0);
  EXPECT_EQ(RecordCount("CD2.DBF"), 0);
}

TEST_F(KaveloDbImportTest, ARunThatStopsKeepsEveryCdStoredBeforeWhole) {
  // Two offsets make two tracks a CD, so the two CDs stored before the stop have 4 songs. The
  // titles B, C and D differ so that none of the CDs is left out as a double.
  const std::string good = "# Track frame offsets:\n#\t150\n#\t7650\n# Disc length: 300\n";
  WriteFile(InFile("1"), good + "DTITLE=A / B\n");
  WriteFile(InFile("2"), good + "DTITLE=A / C\n");
  WriteFile(InFile("3"), "# Track frame offsets:\n#\t150\n#\t100\n");
  WriteFile(InFile("4"), good + "DTITLE=A / D\n");
  // File 4 is sound but comes after the damaged one. The count of 2 CDs shows that the run ends at
  // file 3 and doesn't skip it.
  ToolRun run = Run("import-cddb " + Dir() + " 1 2 3 4");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(Has(run.err, "kavelo-db: 3, Zeile 3: Frame-Offset 100")) << run.err;
  EXPECT_TRUE(Has(run.err,
                  "Abgebrochen bei 3; davor 2 CDs mit 4 Titeln vollständig gespeichert "
                  "(Nummern 1 bis 2)."))
      << run.err;
  EXPECT_EQ(RecordCount("CD1.DBF"), 2);
  EXPECT_EQ(RecordCount("CD2.DBF"), 4);
  EXPECT_EQ(Run("check " + Dir()).code, 0);
}

TEST_F(KaveloDbImportTest, DryRunShowsWhatWouldBeStoredAndStoresNothing) {
  WriteImage("live", {3, 2}, true);
  ToolRun run = Run("read-cd " + Dir() + " live.cue --dry-run");
  ASSERT_EQ(run.code, 0) << run.err;
  // Fields without a value keep their place between the commas: here the year after the duration,
  // and the last two.
  EXPECT_TRUE(Has(run.out, "CD 1: Live Öl / Die Ärzte [00:05, , C, 2 Titel, , ]")) << run.out;
  EXPECT_TRUE(Has(run.out, "  2. Stück 2 / Gäste [0:02]")) << run.out;
  EXPECT_TRUE(Has(run.out, "Probelauf: nichts gespeichert")) << run.out;
  EXPECT_EQ(RecordCount("CD1.DBF"), 0);
}

TEST_F(KaveloDbImportTest, CsvExportImportsBackIntoAnEmptyCatalogueAsTheSameCds) {
  // The demo catalogue takes the place of the empty one from SetUp, so its 25 CDs are the only
  // ones exported.
  fs::remove_all(Dir());
  ASSERT_EQ(Run("demo " + Dir() + " 25").code, 0);
  ToolRun exported = Run("export " + Dir() + " --csv first.csv");
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_TRUE(Has(exported.out, "25 CDs mit ")) << exported.out;
  std::string csv = ReadAll(InFile("first.csv"));
  // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
  // with". The file has to open with the UTF-8 byte order mark, directly followed by the header
  // row.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFNummer,CD-Titel,Interpret(en),Dauer ges.,Erscheinungsjahr,Art,"
                      "Anzahl Titel,Stil,Sonst.,Titel-Nr.,Titel,Titel-Interpret,Titel-Dauer\r\n",
                      0),
            0u);
  fs::remove_all(Dir());
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  ToolRun imported = Run("import-csv " + Dir() + " first.csv");
  ASSERT_EQ(imported.code, 0) << imported.err;
  ASSERT_EQ(Run("export " + Dir() + " --csv second.csv").code, 0);
  // Compares byte for byte, so a number, field, quoting or row order changed by the import would
  // show up here.
  EXPECT_EQ(ReadAll(InFile("second.csv")), csv);
  // The table's bytes are kept to show that an export aimed at one of the catalogue's own files is
  // refused before anything is written to it.
  std::string table = ReadAll(Dir() + "/CD1.DBF");
  ToolRun overTable = Run("export " + Dir() + " --csv " + Dir() + "/CD1.DBF");
  EXPECT_EQ(overTable.code, 1);
  EXPECT_TRUE(Has(overTable.err, "CD1.DBF gehört zum Katalog")) << overTable.err;
  EXPECT_EQ(ReadAll(Dir() + "/CD1.DBF"), table);
  ToolRun toStdout = Run("export " + Dir() + " --csv -");
  // The output on stdout is the same text without the three bytes of the byte order mark.
  EXPECT_EQ(toStdout.out, csv.substr(3));
  EXPECT_EQ(Run("check " + Dir()).code, 0);
}

TEST_F(KaveloDbImportTest, CellsThatASpreadsheetWouldRunAreGuardedAndComeBackUnchanged) {
  // As the export writes them: an apostrophe in front of what would be a formula.
  WriteFile(InFile("formeln.csv"),
            "Nummer,CD-Titel,Interpret(en),Titel-Nr.,Titel,Titel-Interpret\r\n"
            "1,'=cmd|' /C calc'!A0,'+SUM(1),1,'@SUM(A1),'-2+3\r\n"
            "2,''=schon mit Apostroph,'Hallo,1,- live -,x\r\n");
  // One apostrophe is taken off only where a formula character or another guard follows. So
  // '+SUM(1) becomes +SUM(1), and ''=schon keeps one of its two, while 'Hallo stays as it is
  // because an H starts no formula.
  ToolRun imported = Run("import-csv " + Dir() + " formeln.csv");
  ASSERT_EQ(imported.code, 0) << imported.err;
  const std::string cds = Records("CD1.DBF");
  const std::string songs = Records("CD2.DBF");
  // The quote put in front is the one that opens the JSON value, so the text must be the beginning
  // of the field; an apostrophe left over would make the search fail.
  for (const char* text : {"=cmd|' /C calc'!A0", "+SUM(1)", "'=schon mit Apostroph", "'Hallo"}) {
    EXPECT_TRUE(Has(cds, std::string("\"") + text)) << text << " in " << cds;
  }
  for (const char* text : {"@SUM(A1)", "-2+3", "- live -"}) {
    EXPECT_TRUE(Has(songs, std::string("\"") + text)) << text << " in " << songs;
  }
  ASSERT_EQ(Run("export " + Dir() + " --csv first.csv").code, 0);
  const std::string csv = ReadAll(InFile("first.csv"));
  // The cell "- live -" came in without a guard and goes out with one, because it begins with a
  // minus. 'Hallo gets no second apostrophe.
  for (const char* cell : {",'=cmd|' /C calc'!A0,", ",'+SUM(1),", ",'@SUM(A1),", ",'-2+3,",
                           ",''=schon mit Apostroph,", ",'Hallo,", ",'- live -,"}) {
    EXPECT_TRUE(Has(csv, cell)) << cell << " in " << csv;
  }
  fs::remove_all(Dir());
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  ASSERT_EQ(Run("import-csv " + Dir() + " first.csv").code, 0);
  ASSERT_EQ(Run("export " + Dir() + " --csv second.csv").code, 0);
  EXPECT_EQ(ReadAll(InFile("second.csv")), csv);
}

TEST_F(KaveloDbImportTest, HtmlPageOpensInHeadlessChromiumAndShowsEveryCd) {
  fs::remove_all(Dir());
  ASSERT_EQ(Run("demo " + Dir() + " 12").code, 0);
  ASSERT_EQ(Run("export " + Dir() + " --html page.html").code, 0);
  // The numbers come from the CSV export of the same catalogue, so the page is compared with a
  // second, independent output.
  std::string csv = (Run("export " + Dir() + " --csv -")).out;
  // A number counts only directly after a line end, which leaves out the header row. A CD has one
  // row for each song, and the set reduces these to one entry a CD.
  std::regex rowNumber("\r\n([0-9]+),");
  std::set<std::string> numbers;
  for (auto it = std::sregex_iterator(csv.begin(), csv.end(), rowNumber);
       it != std::sregex_iterator(); ++it) {
    numbers.insert((*it)[1]);
  }
  ASSERT_EQ(numbers.size(), 12u);
  // Skipped only at this point, so both exports and the count of CDs are tested on machines
  // without chromium too.
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium fehlt";
  std::string dom = (root_ / "dom.html").string();
  std::string command =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom file://" +
      InFile("page.html") + " >" + dom + " 2>/dev/null";
  // std::system gives 0 only if the shell ended with status 0. timeout ends with another status
  // when the 60 seconds run out, so a hanging browser fails the test and does not block it.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string page = ReadAll(dom);
  std::regex section("<section class=\"cd\" id=\"cd-[0-9]+\" data-nr=\"([0-9]+)\">");
  std::set<std::string> shown;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), section);
       it != std::sregex_iterator(); ++it) {
    shown.insert((*it)[1]);
  }
  // Comparing the sets finds a CD missing on the page as well as a section that belongs to no CD.
  EXPECT_EQ(shown, numbers);
  EXPECT_TRUE(Has(page, "<h2>Inhalt nach Interpret</h2>")) << page.substr(0, 2000);
  EXPECT_TRUE(Has(page, "Geschenk von Oma Käthe")) << page.substr(0, 2000);
}

// Markup in the catalogue's texts is shown as text by the browser: no element of it in the
// page's DOM, the characters in the section's heading and in the song table.
TEST_F(KaveloDbImportTest, MarkupInTheTextsIsShownAsTextInChromium) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium fehlt";
  WriteFile(InFile("markup.csv"),
            "Nummer,CD-Titel,Interpret(en),Titel-Nr.,Titel,Titel-Interpret\n"
            "5,<b>Fett</b> & Mehr,Band <i>kursiv</i>,1,Ja & <u>nein</u>,Gast\n");
  ASSERT_EQ(Run("import-csv " + Dir() + " markup.csv").code, 0);
  ASSERT_EQ(Run("export " + Dir() + " --html markup.html").code, 0);
  const std::string dom = (root_ / "markup-dom.html").string();
  ASSERT_EQ(std::system(("timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom "
                         "file://" +
                         InFile("markup.html") + " >" + dom + " 2>/dev/null")
                            .c_str()),
            0);
  const std::string page = ReadAll(dom);
  // Has to hold before the loop below: in an empty or failed dump no element would be found
  // either, and the expectations would pass without meaning.
  ASSERT_TRUE(Has(page, "data-nr=\"5\"")) << page.substr(0, 2000);
  // The dump writes real elements as tags and text as entities, so a tag found here would mean the
  // browser had taken the catalogue's text for markup. This works only as long as the page itself
  // uses no b, i or u elements.
  for (const char* element : {"<b>", "<i>", "<u>"}) {
    EXPECT_FALSE(Has(page, element)) << element << " in " << page;
  }
  EXPECT_TRUE(Has(page, "&lt;b&gt;Fett&lt;/b&gt; &amp; Mehr</h2>")) << page;
  EXPECT_TRUE(Has(page, "<td>Ja &amp; &lt;u&gt;nein&lt;/u&gt;</td>")) << page;
  EXPECT_TRUE(Has(page, "Band &lt;i&gt;kursiv&lt;/i&gt;")) << page;
}

TEST_F(KaveloDbImportTest, CheckReportsTheFindingsOfTheCatalogue) {
  // Rows with the same number form one CD, so the four rows give three CDs. CD 2 claims 3 songs
  // but has only b and c.
  WriteFile(InFile("cds.csv"),
            "Nummer,CD-Titel,Anzahl Titel,Titel\n1,Eins,1,a\n2,Zwei,3,b\n2,Zwei,3,c\n3,Drei,1,d\n");
  ASSERT_EQ(Run("import-csv " + Dir() + " cds.csv").code, 0);
  ToolRun before = Run("check " + Dir());
  EXPECT_EQ(before.code, 0);  // the index files are sound
  EXPECT_TRUE(
      Has(before.out, "Katalog: CD 2 (Datensatz 2): Anzahl Titel 3, gespeichert sind 2 Titel."))
      << before.out;
  // CD 3 becomes a second CD 1, and the song of CD 3 is left without its CD.
  std::string cd1 = ReadAll((root_ / "cat" / "CD1.DBF").string());
  // The number field is five characters wide. Searching from the end finds the number of the third
  // record and passes by anything similar in the records before it, such as the song count 3 of CD
  // 2.
  std::size_t third = cd1.rfind("    3");
  // The replacement is just as long, since a DBF table has records of fixed length and any shift
  // would spoil what follows.
  cd1.replace(third, 5, "    1");
  WriteFile((root_ / "cat" / "CD1.DBF").string(), cd1);
  // The index files were built with the old number. Rebuilding them leaves only the findings of
  // the catalogue, which do not change the exit code.
  ASSERT_EQ(Run("reindex " + Dir()).code, 0);
  ToolRun run = Run("check " + Dir());
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(Has(run.out, "Alle sieben Indexdateien passen")) << run.out;
  EXPECT_TRUE(Has(run.out, "Katalog: Die Nummer 1 haben 2 CDs (Datensätze 1, 3).")) << run.out;
  EXPECT_TRUE(
      Has(run.out, "Katalog: 1 Titel mit der CD-Nummer \"3\", die keine CD hat (Datensatz 4)."))
      << run.out;
  // The three are the wrong song count of CD 2, the number 1 used twice and song 4 without its CD.
  EXPECT_TRUE(Has(run.out, "3 Befunde im Katalog")) << run.out;
}

std::string CsvFixture(const std::string& name) {
  return ReadAll(std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/csv/" + name);
}

TEST_F(KaveloDbImportTest, SpreadsheetCsvComesInAndASemicolonExportGoesOut) {
  WriteFile(InFile("sheet.csv"), CsvFixture("semicolons.csv"));
  WriteFile(InFile("plain.csv"), CsvFixture("no_song_performer.csv"));
  // No --sep is given for the import; only the export below names its separator.
  ToolRun run = Run("import-csv " + Dir() + " sheet.csv");
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(Run("import-csv " + Dir() + " plain.csv").code, 0);
  std::string cds = Records("CD1.DBF");
  EXPECT_TRUE(Has(cds, R"("NR": "    7", "TITEL": "Kuschelrock 3", "INTERPRET": "Diverse", )"
                       R"("DAUER": "11:26")"))
      << cds;
  EXPECT_TRUE(Has(Records("CD2.DBF"), R"("INTERPRET": "Die Ärzte", "TITEL": "Zu spät")"));
  // The quotes are for the shell, which would otherwise take the semicolon as the end of the
  // command.
  ToolRun exported = Run("export " + Dir() + " --csv out.csv --sep ';'");
  ASSERT_EQ(exported.code, 0) << exported.err;
  std::string csv = ReadAll(InFile("out.csv"));
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFNummer;CD-Titel;Interpret(en);Dauer ges.;", 0), 0u) << csv;
  // The remark contains the separator and is therefore quoted; the other fields are not.
  EXPECT_TRUE(Has(csv,
                  "\r\n7;Kuschelrock 3;Diverse;11:26;1989;C;2;Pop;\"Geschenk; von Oma\";1;"
                  "Still Loving You;Scorpions;6:26\r\n"))
      << csv;
  // A wrong call ends with 2, whereas refused input or a refused target ends with 1.
  EXPECT_EQ(Run("export " + Dir() + " --csv x.csv --sep '|'").code, 2);  // a wrong call
}

TEST_F(KaveloDbImportTest, HtmlPageListsCompilationArtistsAndItsSearchBoxHidesOtherCds) {
  WriteFile(InFile("sampler.csv"), CsvFixture("semicolons.csv"));
  WriteFile(InFile("debil.csv"), CsvFixture("no_song_performer.csv"));
  ASSERT_EQ(Run("import-csv " + Dir() + " sampler.csv").code, 0);
  ASSERT_EQ(Run("import-csv " + Dir() + " debil.csv").code, 0);
  ASSERT_EQ(Run("export " + Dir() + " --html page.html").code, 0);
  std::string page = ReadAll(InFile("page.html"));
  // The link goes to the section's position on the page, cd-1, while 7 is the number of the CD.
  // Scorpions is the performer of a song and Diverse that of the CD, and both lead to the same
  // section.
  EXPECT_TRUE(Has(page,
                  "<li><span class=\"interpret\">Scorpions</span>: "
                  "<a href=\"#cd-1\">7 Kuschelrock 3</a></li>"))
      << page;
  EXPECT_TRUE(Has(page,
                  "<li><span class=\"interpret\">Diverse</span>: "
                  "<a href=\"#cd-1\">7 Kuschelrock 3</a></li>"));
  EXPECT_TRUE(Has(page, "2 CDs, 4 Titel")) << page;
  EXPECT_TRUE(Has(page, "@media print {\n  #suche { display: none; }")) << page;
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium fehlt";
  // The page as a reader has it after typing in the box: the text set and the input event sent.
  const std::string typed =
      "<script>\nvar box = document.getElementById(\"suche\");\n"
      "box.value = \"SCORPIONS\";\n"
      "box.dispatchEvent(new Event(\"input\"));\n</script>\n</body>";
  // Puts the script in front of the last closing body tag, whose length is 7, so the search box
  // and the page's own elements exist by the time it runs.
  page.replace(page.rfind("</body>"), 7, typed);
  WriteFile(InFile("typed.html"), page);
  const std::string dom = (root_ / "dom.html").string();
  const std::string command =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom file://" +
      InFile("typed.html") + " >" + dom + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string after = ReadAll(dom);
  // The capitals typed in still find "Scorpions", so the search ignores case. CD 7 and its entry
  // stay visible, while CD 2 and the entry of its performer get the hidden attribute.
  EXPECT_TRUE(Has(after, "<section class=\"cd\" id=\"cd-1\" data-nr=\"7\">")) << after;
  EXPECT_TRUE(Has(after, "<section class=\"cd\" id=\"cd-2\" data-nr=\"2\" hidden=\"\">")) << after;
  EXPECT_TRUE(Has(after, "<li hidden=\"\"><span class=\"interpret\">Die Ärzte</span>")) << after;
  EXPECT_TRUE(Has(after, "<li><span class=\"interpret\">Scorpions</span>")) << after;
}

TEST_F(KaveloDbImportTest, AnImportRunAgainStoresNothingTwice) {
  const std::string entry =
      "# xmcd\n# Track frame offsets:\n#\t150\n# Disc length: 200 seconds\n"
      "DTITLE=Die Ärzte / Debil\nTTITLE0=Zu spät\n";
  WriteFile(InFile("debil"), entry);
  // The same CD as another source writes it: other case, "ae", no article, blanks doubled.
  WriteFile(InFile("again"),
            "# xmcd\n# Track frame offsets:\n#\t150\n# Disc length: 200 seconds\n"
            "DTITLE=AERZTE  / debil\nTTITLE0=Zu spät\n");
  ASSERT_EQ(Run("import-cddb " + Dir() + " debil").code, 0);
  // The bytes of both tables together; comparing them later also notices a changed or rewritten
  // record, which a count of records would miss.
  std::string tables = ReadAll(Dir() + "/CD1.DBF") + ReadAll(Dir() + "/CD2.DBF");
  for (const char* source : {"debil", "again"}) {
    ToolRun run = Run("import-cddb " + Dir() + " " + source);
    // A double is no error: the run ends with 0 and explains itself in a note, which names the
    // stored CD with its own spelling and not with that of the new source.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(Has(run.err, std::string("Hinweis: ") + source +
                                 ", Zeile 1: nicht gespeichert, die CD gibt es schon als CD 1 "
                                 "\"Debil\" / \"Die Ärzte\""))
        << run.err;
    EXPECT_TRUE(Has(run.out, "0 CDs mit 0 Titeln vollständig gespeichert")) << run.out;
    EXPECT_TRUE(Has(run.out, "1 doppelte CDs nicht gespeichert")) << run.out;
  }
  EXPECT_EQ(ReadAll(Dir() + "/CD1.DBF") + ReadAll(Dir() + "/CD2.DBF"), tables);
  // Twice in one run: the second is the first's double.
  ASSERT_EQ(Run("import-cddb " + Dir() + " debil debil").code, 0);
  EXPECT_EQ(RecordCount("CD1.DBF"), 1);
  ToolRun allowed = Run("import-cddb " + Dir() + " again --allow-duplicates");
  ASSERT_EQ(allowed.code, 0) << allowed.err;
  // With the switch the CD is stored as its source writes it, in small letters; the folding serves
  // only for the comparison.
  EXPECT_TRUE(Has(allowed.out, "CD 2 gespeichert: debil")) << allowed.out;
  ToolRun check = Run("check " + Dir());
  EXPECT_EQ(check.code, 0);
  EXPECT_TRUE(Has(check.out, "Katalog: Wohl doppelt: \"Debil\" / \"Die Ärzte\" als CDs 1, 2."))
      << check.out;
}

TEST_F(KaveloDbImportTest, ACdMetEarlierInTheSameRunIsADoubleInADryRunAsWell) {
  const std::string head = "# xmcd\n# Track frame offsets:\n#\t150\n# Disc length: 200 seconds\n";
  WriteFile(InFile("eins"), head + "DTITLE=Neu / Eins\nTTITLE0=A\n");
  // The track titles A and B differ, yet the CD counts as a double of the first, so different
  // track titles do not keep two CDs apart.
  WriteFile(InFile("auch"), head + "DTITLE=NEU / eins\nTTITLE0=B\n");
  const std::string note =
      "Hinweis: auch, Zeile 1: nicht gespeichert, die CD gibt es schon als CD 1 \"Eins\" / \"Neu\"";
  // The dry run has to come first. If it stored "eins", the real run would find two doubles and
  // not the one that is expected.
  for (const char* mode : {" --dry-run", ""}) {
    ToolRun run = Run("import-cddb " + Dir() + " eins auch" + mode);
    ASSERT_EQ(run.code, 0) << mode << run.err;
    EXPECT_TRUE(Has(run.err, note)) << mode << run.err;
    EXPECT_TRUE(Has(run.out, "1 doppelte CDs nicht gespeichert")) << mode << run.out;
  }
  EXPECT_EQ(RecordCount("CD1.DBF"), 1);
}

// check names every group of doubles once, in the order of their folded keys, with the numbers
// of its CDs in record order and the texts of the first; a CD without a title and CDs that
// only look alike stay out.
TEST_F(KaveloDbImportTest, CheckNamesEveryGroupOfDoublesOnce) {
  WriteFile(InFile("doubles.csv"),
            "Number,Title,Artist,Track No.,Track Title\n"
            "1,The Wall,Pink Floyd,1,In the Flesh?\n"
            "2,Wall,PINK  FLOYD,1,In the Flesh?\n"
            "3,Debil,Die Ärzte,1,Zu spät\n"
            "4,DEBIL,Aerzte,1,Zu spät\n"
            "5,The Wall Live,Pink Floyd,1,In the Flesh?\n"
            "6,,Pink Floyd,1,Ohne Titel\n"
            "7,the wall,pink floyd,1,In the Flesh?\n"
            "8,,Pink Floyd,1,Ohne Titel\n");
  // Without the switch the import would leave out CDs 2, 4 and 7, and check would have no groups
  // to report.
  ToolRun stored = Run("import-csv " + Dir() + " doubles.csv --allow-duplicates");
  ASSERT_EQ(stored.code, 0) << stored.err;
  ASSERT_EQ(RecordCount("CD1.DBF"), 8);
  ToolRun check = Run("check " + Dir());
  EXPECT_EQ(check.code, 0) << check.out;
  const std::string debil = "Katalog: Wohl doppelt: \"Debil\" / \"Die Ärzte\" als CDs 3, 4.\n";
  const std::string wall =
      "Katalog: Wohl doppelt: \"The Wall\" / \"Pink Floyd\" als CDs 1, 2, 7.\n";
  // Searching for both lines joined together also tests their order and that nothing stands
  // between them.
  EXPECT_TRUE(Has(check.out, debil + wall)) << check.out;
  std::size_t lines = 0;
  // Exactly two lines means that the two CDs without a title, 6 and 8, form no group although they
  // agree in everything else, and that "The Wall Live" joins none.
  for (std::size_t at = 0; (at = check.out.find("Wohl doppelt", at)) != std::string::npos; ++at) {
    ++lines;
  }
  EXPECT_EQ(lines, 2u) << check.out;
}

// Two folders of a two-disc set, tagged by the encoders themselves (FLAC and Vorbis
// comments, an ID3 frame TPOS for the disc number of the MP3 file).
TEST_F(KaveloDbImportTest, ImportFilesStoresATwoDiscSetWithEveryDuration) {
  // The braces let the redirection cover all three lookups, and the && makes one missing encoder
  // enough to skip the test.
  if (std::system("{ command -v flac && command -v oggenc && command -v lame; } >/dev/null") != 0) {
    GTEST_SKIP() << "flac, oggenc oder lame fehlt";
  }
  WriteFile(InFile("s2.wav"), Wave(2));
  WriteFile(InFile("s3.wav"), Wave(3));
  fs::create_directories(root_ / "in" / "cd1");
  fs::create_directories(root_ / "in" / "cd2");
  // The Ogg file names only the song's performer, Gast, and no album performer. It still has to
  // join the FLAC file on disc 1 and not become a CD of its own.
  const std::string encode =
      "cd " + In() +
      " && flac -s -T ALBUM=Doppel -T ALBUMARTIST=Anna -T 'TITLE=Erstes Stück' -T TRACKNUMBER=1"
      " -T DISCNUMBER=1/2 -T DATE=1999 -T GENRE=Pop -o cd1/01.flac s2.wav"
      " && oggenc -Q -l Doppel -a Gast -t Zweites -N 2 -c DISCNUMBER=1/2 -o cd1/02.ogg s3.wav"
      " && lame --quiet --tl Doppel --ta Anna --tt Drittes --tn 1 --tv TPOS=2/2 s3.wav cd2/01.mp3";
  ASSERT_EQ(std::system((encode + " >/dev/null 2>&1").c_str()), 0);
  ToolRun run = Run("import-files " + Dir() + " cd1 cd2");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "CD 1 gespeichert: Doppel (CD 1) (2 Titel)")) << run.out;
  EXPECT_TRUE(Has(run.out, "CD 2 gespeichert: Doppel (CD 2) (1 Titel)")) << run.out;
  std::string cds = Records("CD1.DBF");
  // The raw strings need the delimiter x because "Doppel (CD 1)" puts a closing bracket right
  // before a quote, which would end a plain R"(...)" string. The year and genre stand only in the
  // FLAC file and hold for the whole CD; the length is 2 + 3 = 5 seconds.
  EXPECT_TRUE(Has(cds, R"x("TITEL": "Doppel (CD 1)", "INTERPRET": "Anna", "DAUER": "00:05", )x"
                       R"x("JAHR": "1999", "ART": "C", "ANZTITEL": 2, "STIL": "Pop")x"))
      << cds;
  EXPECT_TRUE(Has(cds, R"x("TITEL": "Doppel (CD 2)", "INTERPRET": "Anna", "DAUER": "00:03")x"))
      << cds;
  std::string songs = Records("CD2.DBF");
  for (
      const char* song :
      {R"x("SONGNR": 1, "CDNR": "    1", "INTERPRET": "Anna", "TITEL": "Erstes Stück", "DAUER": "0:02")x",
       R"x("SONGNR": 2, "CDNR": "    1", "INTERPRET": "Gast", "TITEL": "Zweites", "DAUER": "0:03")x",
       R"x("SONGNR": 1, "CDNR": "    2", "INTERPRET": "Anna", "TITEL": "Drittes", "DAUER": "0:03")x"}) {
    EXPECT_TRUE(Has(songs, song)) << song << "\n" << songs;
  }
}

TEST_F(KaveloDbImportTest, ImportLeavesRefusedTimesAndYearsEmptyAndCheckFindsStoredOnes) {
  WriteFile(InFile("times.csv"),
            "Nummer,CD-Titel,Erscheinungsjahr,Dauer ges.,Titel,Titel-Dauer\n"
            "1,Eins,1999,74:05,a,3:05\n"
            "1,Eins,1999,74:05,b,3:5\n"
            "1,Eins,1999,74:05,c,61:99\n"
            "1,Eins,1999,74:05,d,abc\n"
            "2,Zwei,99,1:2:3,e,12:00\n");
  ToolRun import = Run("import-csv " + Dir() + " times.csv");
  ASSERT_EQ(import.code, 0) << import.err;
  struct Case {
    const char* warning;
  };
  // "3:5" fails because the seconds need two digits, "61:99" because they must be below 60. A
  // warning about a song names its line and track, one about a CD the line where the CD begins.
  const Case cases[] = {
      {"Zeile 3, Titel 2, Dauer \"3:5\" ist keine Dauer m:ss oder mm:ss mit Sekunden unter 60; "
       "das Feld bleibt leer."},
      {"Zeile 4, Titel 3, Dauer \"61:99\" ist keine Dauer"},
      {"Zeile 5, Titel 4, Dauer \"abc\" ist keine Dauer"},
      {"CD ab Zeile 6, Jahr \"99\" ist kein Jahr aus vier Ziffern; das Feld bleibt leer."},
      {"CD ab Zeile 6, Dauer \"1:2:3\" ist keine Dauer Minuten:ss"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Has(import.err, std::string("Warnung: times.csv: ") + c.warning)) << import.err;
  }
  EXPECT_FALSE(Has(import.err, "\"3:05\"")) << import.err;
  // The refused values were left empty on import, and an empty field is no finding, so the check
  // has nothing to report.
  ToolRun clean = Run("check " + Dir());
  EXPECT_TRUE(Has(clean.out, "alle Dauern und Jahre sind gültig.")) << clean.out;
  // A value another tool stored is found by the check.
  std::string cd2 = ReadAll((root_ / "cat" / "CD2.DBF").string());
  const std::size_t at = cd2.find("12:00");
  ASSERT_NE(at, std::string::npos);
  // 12:60 and, below, 19x9 are as long as the values they replace, so the records keep their fixed
  // layout and can be changed directly in the file.
  cd2.replace(at, 5, "12:60");
  WriteFile((root_ / "cat" / "CD2.DBF").string(), cd2);
  std::string cd1 = ReadAll((root_ / "cat" / "CD1.DBF").string());
  const std::size_t year = cd1.find("1999");
  ASSERT_NE(year, std::string::npos);
  cd1.replace(year, 4, "19x9");
  WriteFile((root_ / "cat" / "CD1.DBF").string(), cd1);
  // No reindex comes before this check, unlike after the changed CD number in the test of the
  // findings, and the exit code is still 0.
  ToolRun found = Run("check " + Dir());
  EXPECT_EQ(found.code, 0);
  EXPECT_TRUE(Has(found.out,
                  "Katalog: Titel 1 der CD 2 (Datensatz 5): Dauer \"12:60\" ist keine "
                  "Dauer m:ss oder mm:ss mit Sekunden unter 60."))
      << found.out;
  EXPECT_TRUE(Has(found.out,
                  "Katalog: CD 1 (Datensatz 1): Erscheinungsjahr \"19x9\" ist kein "
                  "Jahr aus vier Ziffern."))
      << found.out;
  EXPECT_TRUE(Has(found.out, "2 Befunde im Katalog")) << found.out;
}

TEST_F(KaveloDbImportTest, TheProgramShowsTheImportedCd) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  WriteImage("live", {3, 2}, true);
  ASSERT_EQ(Run("read-cd " + Dir() + " live.cue").code, 0);
  TmuxOptions o;
  o.binary = TmuxSession::BuildPath("kavelo");
  // The program is started in the catalogue's directory, which is how it comes to show the CD just
  // stored.
  o.workDir = Dir();
  TmuxSession s(o);
  // Waits for the title before sending a key, so Enter goes to a program that has drawn its first
  // screen.
  ASSERT_TRUE(s.WaitForText("Kavelo V.1.21")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText("Live Öl")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Die Ärzte")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("00:05")) << s.Screen();
  // Leaves the program by the keyboard, so the exit code tested next is its own and not that of a
  // killed session.
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

}  // namespace
}  // namespace kavelo::e2e
