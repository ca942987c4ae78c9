// The streamed CSV export gives the bytes of the row writer over the catalogue walk
// (CsvRowsOfCd of each CD of ForEachCd, after the header row), on a catalogue made to stress
// it: CDs and songs appended in random order, two CDs of one number, CDs without songs, songs
// of no CD, deleted CDs and songs, songs without their number, one performer for many songs,
// texts with quotes, separators, formula characters, code page 437 letters, control bytes and
// blanks around them, and enough rows to fill several of its buffers; under each separator. A
// damaged song index (a key of a record the table lacks) stops it with the damage, every step of it
// ended.

#include "tools/kavelo-db/csv_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/ind_format.h"
#include "tests/store/song_fixture.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/catalogue_walk.h"

namespace kavelo {
namespace {

class CsvExportTest : public SongTest {
 protected:
  void SetUp() override {
    SongTest::SetUp();
    // Thousands of appends, none of which needs to reach the disk.
    Settings().writeThrough = false;
  }

  std::string Text() {
    static const std::vector<std::string> texts = {
        "",
        "Rock",
        "  vorn und hinten  ",
        "M\x81ller Gro\xE1",
        "Eins, zwei",
        "A; B",
        "Der \"Chor\"",
        "=SUMME(A1)",
        "+49",
        "-2",
        "@x",
        "'=schon",
        "\tTab",
        "Null\x01Glyph",
        "\x7F\xFF",
        "'Hallo",
        "Sch\x94n \x84",
        "Zeile\rzwei",
    };
    // Two of them, so that the fields are often full.
    return texts[random_() % texts.size()] + texts[random_() % texts.size()];
  }

  void AddRichCd(int nr) {
    Select(kCdArea);
    ClearRecord();
    CdRecord& cd = Buffers().Cd;
    cd.Nr = Number(nr);
    cd.Titel = Text();
    cd.Interpret = Text();
    cd.Dauer = random_() % 2 ? "  61:05" : "";
    cd.Jahr = random_() % 2 ? "1987" : "";
    cd.Art = random_() % 3 ? "C" : "=";
    cd.AnzahlTitel = static_cast<int32_t>(random_() % 20) - 3;
    cd.Stil = Text();
    cd.Sonst = Text();
    Append();
  }

  void AddRichSong(int nr) {
    Select(kSongArea);
    ClearRecord();
    SongRecord& song = Buffers().Song;
    song.CdNr = Number(nr);
    song.SongNr = static_cast<int32_t>(random_() % 16);
    song.Titel = Text();
    // Mostly one performer, as on most CDs, now and then another one.
    song.Interpret = random_() % 3 != 0 ? std::string(
                                              "Gro\xE1"
                                              "e Band, \"Live\"")
                                        : Text();
    song.Dauer = random_() % 2 ? " 3:07" : "";
    Append();
    Select(kCdArea);
  }

  static void DeleteRecord(int area, int32_t recNo) {
    Select(area);
    GO(recNo);
    DeleteRec();
    Select(kCdArea);
  }

  // What the export writes, through an output file in the test's folder.
  static std::string Exported(char separator, CsvExportCounts* counts) {
    OutputFile out;
    EXPECT_TRUE(out.Open("export.csv"));
    *counts = WriteCatalogueCsv(&out, separator);
    EXPECT_TRUE(out.Close());
    std::ifstream in("export.csv", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::string Expected(char separator, CsvExportCounts* counts) {
    std::string csv = CsvHeaderRow(separator);
    ForEachCd(true, [&](const ImportCd& cd, int32_t) {
      csv += CsvRowsOfCd(cd, separator);
      ++counts->cds;
      counts->songs += cd.songs.size();
    });
    return csv;
  }

  std::mt19937 random_{1987};
};

TEST_F(CsvExportTest, TheRowsOfEveryCdOfTheWalkByteForByte) {
  constexpr int kCds = 400;
  std::vector<int> numbers;
  for (int nr = 1; nr <= kCds; ++nr) numbers.push_back(nr);
  numbers.push_back(17);  // a second CD of number 17
  std::shuffle(numbers.begin(), numbers.end(), random_);
  for (int nr : numbers) AddRichCd(nr);
  // Songs of the CDs in random order, and of numbers no CD has.
  for (int i = 0; i < 14 * kCds; ++i) AddRichSong(static_cast<int>(random_() % (kCds + 20)) + 1);
  for (int32_t recNo : {5, 77, 140}) DeleteRecord(kCdArea, recNo);
  for (int32_t recNo = 3; recNo < 14 * kCds; recNo += 97) DeleteRecord(kSongArea, recNo);
  for (char separator : {',', ';', '\t'}) {
    CsvExportCounts expectedCounts;
    const std::string expected = Expected(separator, &expectedCounts);
    ASSERT_GT(expected.size(), 2u << 18);  // rows enough for several pieces
    CsvExportCounts counts;
    EXPECT_EQ(Exported(separator, &counts), expected) << "separator " << separator;
    EXPECT_EQ(counts.cds, expectedCounts.cds);
    EXPECT_EQ(counts.songs, expectedCounts.songs);
  }
}

TEST_F(CsvExportTest, AnEmptyCatalogueIsTheHeaderRow) {
  CsvExportCounts counts;
  EXPECT_EQ(Exported(',', &counts), CsvHeaderRow(','));
  EXPECT_EQ(counts.cds, 0u);
  AddRichCd(4);
  EXPECT_EQ(Exported(';', &counts), Expected(';', &counts));
  EXPECT_EQ(counts.songs, 0u);
}

TEST_F(CsvExportTest, ADamagedSongIndexStopsTheExportWithTheDamage) {
  for (int nr = 1; nr <= 200; ++nr) {
    AddRichCd(nr);
    for (int s = 0; s < 10; ++s) AddRichSong(nr);
  }
  CloseAllAreas();
  // The root's right child (off the way to the first key, where opening stands) names a record
  // the table lacks.
  std::string bytes;
  {
    std::ifstream in("CDSNR.IND", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const ind::Header header = ind::DecodeHeader(bytes.data());
  const std::size_t size = static_cast<std::size_t>(ind::NodeSize(header.keyLength));
  const int32_t right = ind::DecodeNode(bytes.data() + size, header.keyLength).rightNode;
  ASSERT_GT(right, 0);
  char* at = bytes.data() + static_cast<std::size_t>(right) * size;
  ind::Node node = ind::DecodeNode(at, header.keyLength);
  node.keyRecNo = 99999;
  ind::EncodeNodeInto(node, header.keyLength, at);
  std::ofstream("CDSNR.IND", std::ios::binary | std::ios::trunc) << bytes;
  OpenAll();
  OutputFile out;
  ASSERT_TRUE(out.Open("export.csv"));
  try {
    WriteCatalogueCsv(&out, ',');
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBadIndex);
  }
  out.Close();
}

}  // namespace
}  // namespace kavelo
