// The three text readers of kavelo-db on byte buffers: cue sheets, xmcd entries and CSV files,
// what they read and the line they name when the input is damaged.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "disc/xmcd_reader.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/csv_format.h"
#include "tools/kavelo-db/csv_formula_guard.h"
#include "tools/kavelo-db/cue_reader.h"

namespace kavelo {
namespace {

// Gives the cue, xmcd and CSV readers their input as byte strings and checks the ImportCd records
// that come back, or the line and message of the error. The cue reader asks a callback for the
// length of an audio file; NoAudio answers that it is unknown, ThreeMinutes gives a fixed length.
// Damaged inputs stand in BadInput tables, which ExpectEachRefused runs against whichever reader
// it is handed. The CSV writer is tested on its exact output and by reading that output back, so a
// change to quoting or to the apostrophe guard has to be made on both sides.
std::optional<int64_t> NoAudio(const std::string&, const std::string&) {
  return std::nullopt;
}

// 3 minutes of audio in every audio file.
std::optional<int64_t> ThreeMinutes(const std::string&, const std::string&) {
  // In frames, 75 to the second: 13500 in all.
  return 3 * 60 * 75;
}

std::string ManyTracks(int count) {
  std::string cue = "FILE \"a.bin\" BINARY\n";
  for (int t = 1; t <= count; ++t) {
    char line[64];
    std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n    INDEX 01 %02d:00:00\n",
                  (t - 1) % 99 + 1, t);
    cue += line;
  }
  return cue;
}

TEST(CueReader, ReadsDiscAndTracksWithDurationsFromIndexTimes) {
  // Track 2 has both INDEX 00 and INDEX 01; the durations below count from INDEX 01, so the pause
  // before it belongs to track 1. Track 1 names no performer and takes the disc's.
  std::string cue =
      "REM GENRE \"Neue Deutsche Welle\"\nREM DATE 1983\nPERFORMER \"Die Ärzte\"\n"
      "TITLE \"Debil\"\nFILE \"disc.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Eins\"\n"
      "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Zwei\"\n    PERFORMER \"Gast\"\n"
      "    INDEX 00 01:00:00\n    INDEX 01 01:02:38\n";
  ReadResult r = ReadCueSheet(cue, ThreeMinutes);
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds.size(), 1u);
  const ImportCd& cd = r.cds[0];
  EXPECT_EQ(cd.titel, "Debil");
  EXPECT_EQ(cd.interpret, "Die Ärzte");
  EXPECT_EQ(cd.jahr, "1983");
  EXPECT_EQ(cd.stil, "Neue Deutsche Welle");
  ASSERT_EQ(cd.songs.size(), 2u);
  EXPECT_EQ(cd.songs[0].titel, "Eins");
  EXPECT_EQ(cd.songs[0].interpret, "Die Ärzte");
  EXPECT_EQ(cd.songs[0].dauer, "1:03");  // 62 s and 38 frames, rounded
  EXPECT_EQ(cd.songs[1].interpret, "Gast");
  // 13500 frames less the start at 62 * 75 + 38 = 4688 leave 8812, or 117.49 seconds, rounded down
  // to 117.
  EXPECT_EQ(cd.songs[1].dauer, "1:57");  // to the end of the audio file
  // The CD's total has two digits for the minutes, a song's duration only as many as it needs.
  EXPECT_EQ(cd.dauer, "03:00");

  // Without the audio file's length the end of the last track is unknown: its duration and the
  // total stay empty, and the sheet is still accepted.
  ReadResult unreadable = ReadCueSheet(cue, NoAudio);
  ASSERT_TRUE(unreadable.ok);
  EXPECT_EQ(unreadable.cds[0].songs[1].dauer, "");
  EXPECT_EQ(unreadable.cds[0].dauer, "");
}

// The byte E4 followed by "s" is not valid UTF-8, so the sheet is taken as Latin-1 and its title
// comes out as UTF-8. Compare the "invalid UTF-8" case below, which holds a valid two-byte letter
// as well as a broken one and is refused.
TEST(CueReader, Latin1SheetIsConverted) {
  ReadResult r = ReadCueSheet(
      "TITLE \"K\xE4se\"\nFILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", NoAudio);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.cds[0].titel, "Käse");
}

struct BadInput {
  std::string name;
  std::string bytes;
  int line;
  std::string message;
};

// Each case is refused with the line and a message containing the case's text.
template <std::size_t N, typename Read>
void ExpectEachRefused(const BadInput (&cases)[N], Read read) {
  // Uses EXPECT and names the case each time, so one failing row does not hide the rows after it.
  for (const BadInput& c : cases) {
    ReadResult r = read(c.bytes);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error.line, c.line) << c.name;
    EXPECT_NE(r.error.message.find(c.message), std::string::npos)
        << c.name << ": " << r.error.message;
  }
}

TEST(CueReader, DamagedSheetsNameTheLine) {
  const std::string longLine = "TITLE \"" + std::string(100000, 'x') + "\"\n";
  // An error found late still names the place to repair: a track without INDEX 01 is reported at
  // its TRACK line, and an index that goes backwards at the later of the two INDEX lines.
  const BadInput cases[] = {
      {"200 tracks", ManyTracks(200), 200, "mehr als 99 Tracks"},
      {"negative index", "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 -1:00:00\n", 3, "INDEX-Zeit"},
      {"seconds out of range", "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n", 3,
       "INDEX-Zeit"},
      {"decreasing index",
       "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:10:00\nTRACK 02 AUDIO\nINDEX 01 00:05:00\n", 5,
       "nicht nach dem vorigen"},
      {"missing FILE", "TITLE \"x\"\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", 2,
       "vor der ersten FILE"},
      {"track without INDEX 01", "FILE \"a\" WAVE\nTRACK 01 AUDIO\nINDEX 00 00:00:00\n", 2,
       "ohne INDEX 01"},
      {"unknown command", "FILE \"a\" WAVE\nTRACK 01 AUDIO\nPLAY now\n", 3, "unbekannter Befehl"},
      {"unknown file type", "FILE \"a\" OGG\nTRACK 01 AUDIO\n", 1, "unbekannter Dateityp \"OGG\""},
      {"unknown track mode", "FILE \"a\" WAVE\nTRACK 01 AUDIREM\n", 2, "unbekannte Trackart"},
      {"track number 0", "FILE \"a\" WAVE\nTRACK 00 AUDIO\n", 2, "Tracknummer \"00\" ungültig"},
      {"long line", "FILE \"a\" WAVE\n" + longLine, 2, "länger als"},
      {"invalid UTF-8", "TITLE \"Ärger\"\nPERFORMER \"\xC3\x28\"\n", 2, "ungültiges UTF-8"},
      {"no track", "TITLE \"x\"\n", 0, "kein TRACK"},
  };
  ExpectEachRefused(cases, [](const std::string& b) { return ReadCueSheet(b, NoAudio); });
}

// The offsets lie 15000 frames apart, 200 seconds, hence 3:20 for each track. TTITLE1 comes on two
// lines, and the blank that joins "Me" and "Amadeus" is the one at the start of the second value.
// The doubled backslash puts a backslash and a t into the entry, the format's own escape, not a
// tab.
const std::string kXmcd =
    "# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t15150\n#\t30150\n#\n"
    "# Disc length: 602 seconds\n#\nDISCID=2a025c03\nDTITLE=Various / Hits des Jahres\n"
    "DYEAR=1987\nDGENRE=Pop\nTTITLE0=Nena / 99 Luftballons\nTTITLE1=Falco / Rock Me\n"
    "TTITLE1= Amadeus\nTTITLE2=Ohne Interpret\\tmit Tab\nEXTD=\nEXTT0=\nPLAYORDER=\n";

TEST(XmcdReader, ReadsDiscTracksAndDurationsFromOffsets) {
  ReadResult r = ReadXmcd(kXmcd);
  ASSERT_TRUE(r.ok) << r.error.message;
  const ImportCd& cd = r.cds[0];
  EXPECT_EQ(cd.interpret, "Various");
  EXPECT_EQ(cd.titel, "Hits des Jahres");
  EXPECT_EQ(cd.jahr, "1987");
  EXPECT_EQ(cd.stil, "Pop");
  ASSERT_EQ(cd.songs.size(), 3u);
  EXPECT_EQ(cd.songs[0].interpret, "Nena");
  EXPECT_EQ(cd.songs[0].titel, "99 Luftballons");
  EXPECT_EQ(cd.songs[1].titel, "Rock Me Amadeus");  // joined over two lines
  EXPECT_EQ(cd.songs[2].interpret, "Various");
  EXPECT_EQ(cd.songs[2].titel, "Ohne Interpret mit Tab");
  EXPECT_EQ(cd.songs[0].dauer, "3:20");
  EXPECT_EQ(cd.songs[2].dauer, "3:20");  // 602 s * 75 - 30150 frames
  // Counted from the first offset, not from zero: 45150 - 150 = 45000 frames are 600 seconds.
  EXPECT_EQ(cd.dauer, "10:00");
}

TEST(XmcdReader, Latin1AndUtf8EntriesGiveTheSameText) {
  // The same title in both encodings: FC and E4 are the Latin-1 bytes of ü and ä, the second
  // string is UTF-8 like this source file.
  for (const std::string& title :
       {std::string("M\xFCller / K\xE4se"), std::string("Müller / Käse")}) {
    ReadResult r = ReadXmcd(
        "# Track frame offsets:\n#\t150\n# Disc length: 60 seconds\nDTITLE=" + title + "\n");
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.cds[0].interpret, "Müller");
    EXPECT_EQ(r.cds[0].titel, "Käse");
    // 60 * 75 - 150 = 4350 frames are 58 seconds. The entry has no TTITLE0: the song exists
    // because there is an offset for it.
    EXPECT_EQ(r.cds[0].songs[0].dauer, "0:58");
  }
}

// One row per rule of the format (xmcd_reader.h): what DTITLE and TTITLE0 give.
TEST(XmcdReader, EachRuleOfTheFormatHasItsCase) {
  // In the split DTITLE the halves are joined with nothing between them, and only then divided at
  // " / "; the first line alone has no separator and would otherwise count as artist and title at
  // once.
  const struct {
    const char* what;
    std::string lines;  // after the offsets and the disc length
    std::string interpret, titel, songInterpret, songTitel;
  } cases[] = {
      {"DTITLE without \" / \" is artist and title at once", "DTITLE=Heino\nTTITLE0=Lied\n",
       "Heino", "Heino", "Heino", "Lied"},
      {"only the first \" / \" separates", "DTITLE=A / B / C\nTTITLE0=x\n", "A", "B / C", "A", "x"},
      {"a DTITLE split over lines is joined",
       "DTITLE=Die Prin\nDTITLE=zen / Alles nur\nTTITLE0=x\n", "Die Prinzen", "Alles nur",
       "Die Prinzen", "x"},
      {"comments between the keywords are read past", "DTITLE=A / B\n# ein Kommentar\nTTITLE0=x\n",
       "A", "B", "A", "x"},
      {"escapes: \\n and \\t become blanks, \\\\ a backslash",
       "DTITLE=A\\nB / C\\tD\nTTITLE0=x\\\\y\n", "A B", "C D", "A B", "x\\y"},
      {"a track title with \" / \" names its own performer",
       "DTITLE=Various / Hits\nTTITLE0=Nena / Luftballons\n", "Various", "Hits", "Nena",
       "Luftballons"},
      {"a track without a title keeps an empty one", "DTITLE=A / B\n", "A", "B", "A", ""},
  };
  for (const auto& c : cases) {
    // The fixed head has one offset, so each entry gives exactly one song, with or without a
    // TTITLE0 line.
    ReadResult r =
        ReadXmcd("# Track frame offsets:\n#\t150\n# Disc length: 60 seconds\n" + c.lines);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error.message;
    ASSERT_EQ(r.cds.size(), 1u) << c.what;
    const ImportCd& cd = r.cds[0];
    EXPECT_EQ(cd.interpret, c.interpret) << c.what;
    EXPECT_EQ(cd.titel, c.titel) << c.what;
    ASSERT_EQ(cd.songs.size(), 1u) << c.what;
    EXPECT_EQ(cd.songs[0].interpret, c.songInterpret) << c.what;
    EXPECT_EQ(cd.songs[0].titel, c.songTitel) << c.what;
  }
}

TEST(XmcdReader, DamagedEntriesNameTheLine) {
  const BadInput cases[] = {
      {"no offsets", "# xmcd\nDTITLE=A / B\nTTITLE0=x\n", 1, "keine Track frame offsets"},
      {"decreasing offsets", "# Track frame offsets:\n#\t150\n#\t100\n# Disc length: 60\n", 3,
       "nicht größer"},
      {"no disc length", "# Track frame offsets:\n#\t150\nDTITLE=A\n", 1, "keine Disc length"},
      {"disc length before last offset",
       "# Track frame offsets:\n#\t150\n#\t9000\n# Disc length: 100\n", 4, "endet nicht"},
      {"title beyond tracks",
       "# Track frame offsets:\n#\t150\n# Disc length: 60\nTTITLE0=a\nTTITLE5=b\n", 5,
       "TTITLE5 ohne Frame-Offset"},
      {"not a keyword line", "# Track frame offsets:\n#\t150\n# Disc length: 60\nKauderwelsch\n", 4,
       "weder Kommentar"},
      {"long line", "# Track frame offsets:\n#\t150\nDTITLE=" + std::string(100000, 'y') + "\n", 3,
       "länger als"},
      {"invalid UTF-8", "DTITLE=Café / \xE9t\xC3\n", 1, "ungültiges UTF-8"},
  };
  ExpectEachRefused(cases, [](const std::string& b) { return ReadXmcd(b); });
}

TEST(CsvReader, GroupsRowsByNumberOrTitleAndKeepsQuotedFields) {
  // Starts with a byte order mark, which must not become part of the first column's name. The rows
  // of CD 7 are not next to each other and still make one CD, at the place of the first of them.
  // The row without a number is its own CD by its title. The last row is shorter than the header,
  // which is allowed, and with no song fields it adds no song.
  std::string csv =
      "\xEF\xBB\xBFNummer,CD-Titel,Interpret(en),Titel-Nr.,Titel,Titel-Dauer\r\n"
      "7,\"Eins, zwei\",\"Der \"\"Chor\"\"\",1,Lied A,3:01\r\n"
      ",Ohne Nummer,X,,\"zwei\nZeilen\",\r\n"
      "7,\"Eins, zwei\",\"Der \"\"Chor\"\"\",2,Lied B,4:02\r\n"
      "8,Leer,Y\r\n";
  ReadResult r = ReadCatalogueCsv(csv);
  ASSERT_TRUE(r.ok) << r.error.line << ": " << r.error.message;
  ASSERT_EQ(r.cds.size(), 3u);
  EXPECT_EQ(r.cds[0].nr, "7");
  EXPECT_EQ(r.cds[0].titel, "Eins, zwei");
  EXPECT_EQ(r.cds[0].interpret, "Der \"Chor\"");
  ASSERT_EQ(r.cds[0].songs.size(), 2u);
  EXPECT_EQ(r.cds[0].songs[1].songNr, 2);
  EXPECT_EQ(r.cds[0].songs[1].dauer, "4:02");
  EXPECT_EQ(r.cds[1].nr, "");
  ASSERT_EQ(r.cds[1].songs.size(), 1u);
  // The line break inside quotes belongs to the field and does not end the record.
  EXPECT_EQ(r.cds[1].songs[0].titel, "zwei\nZeilen");
  EXPECT_TRUE(r.cds[2].songs.empty());
}

TEST(CsvReader, DamagedFilesNameTheLine) {
  const std::string header = "Nummer,CD-Titel,Titel\r\n";
  // An open quote swallows the rest of the file, so the error names the line where the field
  // began. Rows may have fewer fields than the header but not more.
  const BadInput cases[] = {
      {"unbalanced quotes", header + "1,\"offen,x\r\n2,b,c\r\n", 2, "nicht geschlossen"},
      {"text after quote", header + "1,\"a\"b,c\r\n", 2, "nach dem schließenden"},
      {"a column too many", header + "1,a,b\r\n2,a,b,c\r\n", 3, "4 Felder, die Kopfzeile hat 3"},
      {"unknown column", "Nummer,Farbe\r\n", 1, "unbekannte Spalte \"Farbe\""},
      {"song number above 999", "Nummer,Titel-Nr.\r\n1,1000\r\n", 2, "keine Zahl von 1 bis 999"},
      {"long line", header + "1," + std::string(100000, 'z') + ",c\r\n", 2, "länger als"},
      {"invalid UTF-8", header + "1,Übel,\xFF\r\n", 2, "ungültiges UTF-8"},
      // The first damage in the file is named, whatever its kind.
      {"two damages", header + "1,a,b,c\r\n2,\"offen\r\n", 2, "4 Felder, die Kopfzeile hat 3"},
  };
  ExpectEachRefused(cases, [](const std::string& b) { return ReadCatalogueCsv(b); });
}

// Opened in binary so that the reader sees the file's own line ends and bytes. A file that cannot
// be opened gives an empty string here; the failure shows only in the test that reads it.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/csv/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Spreadsheets' CSV files: the separator comes from the header row, the column names may be
// English, and the totals and song performers left out are filled in.
TEST(CsvReader, SpreadsheetFilesOfEveryKindGiveTheSameCd) {
  for (const char* name : {"semicolons.csv", "tabs.csv", "english.csv"}) {
    // The three files share all the checks below; the trace tells which one failed.
    SCOPED_TRACE(name);
    ReadResult r = ReadCatalogueCsv(Fixture(name));
    ASSERT_TRUE(r.ok) << r.error.line << ": " << r.error.message;
    ASSERT_EQ(r.cds.size(), 1u);
    const ImportCd& cd = r.cds[0];
    EXPECT_EQ(cd.nr, "7");
    EXPECT_EQ(cd.titel, "Kuschelrock 3");
    EXPECT_EQ(cd.interpret, "Diverse");
    EXPECT_EQ(cd.dauer, "11:26");  // empty in the file: the sum of the songs
    EXPECT_EQ(cd.jahr, "1989");
    EXPECT_EQ(cd.anzahlTitel, "2");
    EXPECT_EQ(cd.stil, "Pop");
    // Holds a semicolon, which is only text here and must not split the field, whatever the file's
    // separator.
    EXPECT_EQ(cd.sonst, "Geschenk; von Oma");
    ASSERT_EQ(cd.songs.size(), 2u);
    EXPECT_EQ(cd.songs[0].titel, "Still Loving You");
    EXPECT_EQ(cd.songs[0].interpret, "Scorpions");
    EXPECT_EQ(cd.songs[1].songNr, 2);
    EXPECT_EQ(cd.songs[1].interpret, "George Michael");
    EXPECT_EQ(cd.songs[1].dauer, "5:00");
  }
}

TEST(CsvReader, ASongWithoutPerformerTakesTheCdsPerformer) {
  ReadResult r = ReadCatalogueCsv(Fixture("no_song_performer.csv"));
  ASSERT_TRUE(r.ok) << r.error.line << ": " << r.error.message;
  ASSERT_EQ(r.cds.size(), 1u);
  EXPECT_EQ(r.cds[0].interpret, "Die Ärzte");
  EXPECT_EQ(r.cds[0].dauer, "05:12");
  ASSERT_EQ(r.cds[0].songs.size(), 2u);
  for (const ImportSong& song : r.cds[0].songs) EXPECT_EQ(song.interpret, "Die Ärzte");
  // A song without a duration leaves the total empty; a given total is kept.
  ReadResult partly = ReadCatalogueCsv("Titel;CD-Titel;Titel-Dauer\na;X;1:00\nb;X;\n");
  // One song of 1:00 and one of unknown length: the total stays empty rather than showing a sum
  // that is too small. The rows have no number and are grouped by the title X, and the columns
  // stand in an order of their own.
  ASSERT_TRUE(partly.ok);
  EXPECT_EQ(partly.cds[0].dauer, "");
  ReadResult given = ReadCatalogueCsv("CD-Titel,Dauer ges.,Titel-Dauer\nX,99:00,1:00\n");
  ASSERT_TRUE(given.ok);
  EXPECT_EQ(given.cds[0].dauer, "99:00");
}

TEST(CsvReader, TheSeparatorIsTheOneTheHeaderRowUsesMost) {
  // A separator inside quotes does not count, so "Nummer;x" leaves the comma as the only one. A
  // header of a single column falls back to the comma. In the last case two semicolons outvote one
  // comma.
  const std::pair<std::string, char> cases[] = {
      {"Nummer,CD-Titel", ','},       {"Nummer;CD-Titel", ';'}, {"Nummer\tCD-Titel", '\t'},
      {"\"Nummer;x\",CD-Titel", ','}, {"Nummer", ','},          {"Nummer;CD-Titel,Titel;Stil", ';'},
  };
  for (const auto& [header, separator] : cases) {
    EXPECT_EQ(CsvSeparatorOf(header), separator) << header;
  }
}

TEST(CsvWriter, SemicolonRowsQuoteSemicolonsAndReadBack) {
  // The number is left empty, so the row starts with a separator, and reading back has only the
  // title to go by.
  ImportCd cd;
  cd.titel = "Eins; zwei, drei";
  cd.interpret = "P";
  cd.songs = {{1, "P", "S1", "1:00"}};
  std::string csv = CsvHeaderRow(';') + CsvRowsOfCd(cd, ';');
  EXPECT_EQ(csv.substr(0, 21), "Nummer;CD-Titel;Inter");
  EXPECT_NE(csv.find(";\"Eins; zwei, drei\";P;"), std::string::npos) << csv;
  ReadResult r = ReadCatalogueCsv(csv);
  ASSERT_TRUE(r.ok) << r.error.message;
  EXPECT_EQ(r.cds[0].titel, cd.titel);
}

// The quoting rule field by field: what forces quotes, and that each field reads back.
TEST(CsvWriter, QuotesExactlyTheFieldsThatNeedIt) {
  // Separator, quote, CR and LF force quotes; blanks at either end do not, and must survive
  // without them.
  const struct {
    std::string field;
    std::string written;
  } cases[] = {
      {"plain", "plain"},   {"", ""},
      {",", "\",\""},       {"Eins, zwei", "\"Eins, zwei\""},
      {"\"", "\"\"\"\""},   {"Der \"Chor\"", "\"Der \"\"Chor\"\"\""},
      {"a\rb", "\"a\rb\""}, {"a\nb", "\"a\nb\""},
      {" vorn", " vorn"},   {"hinten ", "hinten "},
  };
  for (const auto& c : cases) {
    std::string written;
    AppendCsvField(&written, c.field, ',');
    EXPECT_EQ(written, c.written) << c.field;
    if (c.field.empty()) continue;  // an empty line is no record
    // As the only field of a record after a header of one column, it reads back unchanged
    // (the reader gets the text's lines, a quoted line break joining two of them).
    std::vector<std::string> lines = {"x"};
    std::size_t at = 0;
    for (std::size_t lf; (lf = written.find('\n', at)) != std::string::npos; at = lf + 1) {
      lines.push_back(written.substr(at, lf - at));
    }
    lines.push_back(written.substr(at));
    CsvTable table = ParseCsv(lines, ',');
    ASSERT_TRUE(table.ok) << c.field << ": " << table.error.message;
    // Two records, the header "x" and the field: a line break that wrongly ended the record would
    // give three.
    ASSERT_EQ(table.records.size(), 2u) << c.field;
    EXPECT_EQ(table.records[1].fields, std::vector<std::string>{c.field}) << c.field;
  }
}

// Uses the default separator. The performer holds a line break and is repeated in the row of each
// song, so every record spans two lines, and both rows must still be grouped into one CD.
TEST(CsvWriter, RowsReadBackAsTheSameCd) {
  ImportCd cd;
  cd.nr = "12";
  cd.titel = "A, \"B\"";
  cd.interpret = "Zeile\nzwei";
  cd.anzahlTitel = "2";
  cd.songs = {{1, "P", "S1", "1:00"}, {2, "Q", "S2", "2:00"}};
  ReadResult r = ReadCatalogueCsv(CsvHeaderRow() + CsvRowsOfCd(cd));
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds.size(), 1u);
  EXPECT_EQ(r.cds[0].titel, cd.titel);
  EXPECT_EQ(r.cds[0].interpret, cd.interpret);
  EXPECT_EQ(r.cds[0].anzahlTitel, "2");
  ASSERT_EQ(r.cds[0].songs.size(), 2u);
  EXPECT_EQ(r.cds[0].songs[1].titel, "S2");
}

TEST(CsvField, QuotedOnlyWhereItMustBeWithQuotesDoubled) {
  const struct {
    std::string_view field;
    std::string written;
  } cases[] = {
      {"", ""},
      {"Rock", "Rock"},
      {"Rock, Pop", "\"Rock, Pop\""},
      {"Er sagte \"ja\"", "\"Er sagte \"\"ja\"\"\""},
      {"\"", "\"\"\"\""},
      {"Zeile\r\nzwei", "\"Zeile\r\nzwei\""},
      {"a\"\"b,", "\"a\"\"\"\"b,\""},
  };
  for (const auto& c : cases) {
    // Starts with a letter already in the string, to show that the field is appended and what
    // stood there is kept.
    std::string out = "x";
    AppendCsvField(&out, c.field, ',');
    EXPECT_EQ(out, "x" + c.written) << c.field;
  }
}

TEST(CsvWriter, CellsASpreadsheetWouldRunGetAnApostropheThatReadingRemoves) {
  // Only the start of the text counts: =, +, -, @, tab or CR there gets an apostrophe in front,
  // while "1-2" and " =blank davor" stay as they are. A text that already has apostrophes before
  // such a character gets one more; otherwise "'=schon" would be written unchanged and read back
  // as "=schon". "'Hallo" needs none, because reading leaves its apostrophe alone.
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+SUM(1)", "'+SUM(1)"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"\rCR", "'\rCR"},
      {"'=schon", "''=schon"},
      {"''@zwei", "'''@zwei"},
      {"'Hallo", "'Hallo"},
      {"Hallo", "Hallo"},
      {"", ""},
      {"'", "'"},
      {"1-2", "1-2"},
      {" =blank davor", " =blank davor"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GuardedCell(c.text), c.cell) << c.text;
    // The reverse over the same table: removing the guard must give back each text exactly,
    // including those with apostrophes of their own.
    EXPECT_EQ(UnguardedCell(c.cell), c.text) << c.cell;
  }
  ImportCd cd;
  cd.nr = "-3";
  cd.titel = "=HYPERLINK(\"http://x\")";
  cd.interpret = "+Gast";
  cd.dauer = "01:00";
  cd.songs = {{1, "-Interpret", "@Titel", "1:00"}};
  const std::string csv = CsvHeaderRow() + CsvRowsOfCd(cd);
  // The guard comes before the quoting, so the title's apostrophe stands inside the quotes. The
  // number is guarded like any text, and the leading line break ties the match to the start of the
  // first row after the header.
  EXPECT_NE(csv.find("\r\n'-3,\"'=HYPERLINK(\"\"http://x\"\")\",'+Gast,"), std::string::npos)
      << csv;
  ReadResult r = ReadCatalogueCsv(csv);
  ASSERT_TRUE(r.ok) << r.error.message;
  ASSERT_EQ(r.cds.size(), 1u);
  EXPECT_EQ(r.cds[0].nr, "-3");
  EXPECT_EQ(r.cds[0].titel, cd.titel);
  EXPECT_EQ(r.cds[0].interpret, "+Gast");
  ASSERT_EQ(r.cds[0].songs.size(), 1u);
  EXPECT_EQ(r.cds[0].songs[0].titel, "@Titel");
  EXPECT_EQ(r.cds[0].songs[0].interpret, "-Interpret");
  // Writing the CD that was read gives the same rows again, so no apostrophe is added or lost on a
  // trip through the file.
  EXPECT_EQ(CsvRowsOfCd(r.cds[0]), CsvRowsOfCd(cd));
}

}  // namespace
}  // namespace kavelo
