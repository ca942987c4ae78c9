// The streamed HTML page gives the bytes the page had when its table of contents was built
// in memory: every entry of the walk collected, sorted by performer's sort key and then as
// the CDs came, one line per sort key named by its first entry's performer. The catalogue
// holds compilations, performers shared by CDs and songs, performers differing only in case
// or umlauts (one sort key, the first one's spelling), CDs without a performer, code page 437
// letters, markup, a second CD of one number and deleted CDs; it is exported with the sort
// memory of an export and with a tiny one that spills and merges through the work file.

#include "tools/kavelo-db/html_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/build_work_file.h"
#include "engine/engine_settings.h"
#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "tests/store/song_fixture.h"
#include "tools/kavelo-db/catalogue_walk.h"
#include "tools/kavelo-db/html_page.h"

namespace kavelo {
namespace {

// The page as it was made with every entry of the contents held in memory.
std::string InMemoryPage() {
  struct Entry {
    std::string sortKey, interpret, nr, titel;
    int32_t recNo;
  };
  std::vector<Entry> entries;
  std::size_t cds = 0, songs = 0;
  ForEachCd(true, [&](const ImportCd& cd, int32_t recNo) {
    std::set<std::string> keys;
    auto add = [&](const std::string& interpret) {
      std::string key = Upper(Fold(Utf8ToCp437(interpret)));
      if (keys.insert(key).second) entries.push_back({key, interpret, cd.nr, cd.titel, recNo});
    };
    add(cd.interpret);
    for (const ImportSong& song : cd.songs) {
      if (!song.interpret.empty()) add(song.interpret);
    }
    ++cds;
    songs += cd.songs.size();
  });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
  std::string page = HtmlPageStart(cds, songs);
  for (std::size_t i = 0; i < entries.size();) {
    std::size_t j = i;
    const std::string& name = entries[i].interpret;
    page += "<li><span class=\"interpret\">" +
            (name.empty() ? std::string("(ohne Interpret)") : HtmlEscape(name)) + "</span>: ";
    for (; j < entries.size() && entries[j].sortKey == entries[i].sortKey; ++j) {
      if (j > i) page += ", ";
      page += "<a href=\"#cd-" + std::to_string(entries[j].recNo) + "\">" +
              HtmlEscape(entries[j].nr) + " " + HtmlEscape(entries[j].titel) + "</a>";
    }
    page += "</li>\n";
    i = j;
  }
  page += "</ul>\n</nav>\n<main>\n";
  ForEachCd(true, [&](const ImportCd& cd, int32_t recNo) { page += HtmlCdSection(cd, recNo); });
  return page + HtmlPageEnd();
}

class HtmlExportTest : public SongTest {
 protected:
  void SetUp() override {
    SongTest::SetUp();
    Settings().writeThrough = false;
  }

  // Performers in code page 437: shared ones, ones of one sort key in several spellings,
  // umlauts, ß, markup, blanks around them and none.
  std::string Performer() {
    static const std::vector<std::string> performers = {
        "",
        "ABBA",
        "abba",
        "  Abba  ",
        "M\x81ller",  // Müller
        "MUELLER",
        "m\x9A"
        "ller",     // mÜller
        "Gro\xE1",  // Groß
        "GROSS",
        "\x8E"
        "rzte",  // Ärzte
        "AC/DC <live>",
        "Tom & \"Jerry\"",
        "Zappa",
        "\x99zdemir",  // Özdemir
        "Die Toten Hosen mit einem sehr langen Namen",
    };
    return performers[random_() % performers.size()];
  }

  void AddCd(int nr, bool compilation) {
    Select(kCdArea);
    ClearRecord();
    CdRecord& cd = Buffers().Cd;
    cd.Nr = Number(nr);
    cd.Titel = "Titel " + std::to_string(nr) + (nr % 7 == 0 ? " <&> Sch\x94n" : "");
    cd.Interpret = compilation ? std::string("Verschiedene") : Performer();
    cd.AnzahlTitel = 3;
    Append();
    const int songs = compilation ? 6 : 3;
    for (int s = 1; s <= songs; ++s) {
      Select(kSongArea);
      ClearRecord();
      SongRecord& song = Buffers().Song;
      song.CdNr = Number(nr);
      song.SongNr = s;
      song.Titel = "Lied " + std::to_string(s);
      song.Interpret = compilation || random_() % 5 == 0 ? Performer() : std::string();
      song.Dauer = " 3:07";
      Append();
    }
    Select(kCdArea);
  }

  static std::string Exported(std::size_t sortMemory, CsvExportCounts* counts) {
    OutputFile out;
    EXPECT_TRUE(out.Open("export.html"));
    *counts = WriteCatalogueHtml(&out, sortMemory);
    EXPECT_TRUE(out.Close());
    std::ifstream in("export.html", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::mt19937 random_{2027};
};

TEST_F(HtmlExportTest, ThePageOfTheInMemoryContentsByteForByte) {
  constexpr int kCds = 300;
  std::vector<int> numbers;
  for (int nr = 1; nr <= kCds; ++nr) numbers.push_back(nr);
  numbers.push_back(42);  // a second CD of number 42
  std::shuffle(numbers.begin(), numbers.end(), random_);
  for (int nr : numbers) AddCd(nr, nr % 4 == 0);
  for (int32_t recNo : {3, 150}) {
    GO(recNo);
    DeleteRec();
  }
  const std::string expected = InMemoryPage();
  ASSERT_NE(expected.find("(ohne Interpret)"), std::string::npos);
  ASSERT_NE(expected.find("M\xC3\xBCller"), std::string::npos);
  // Export's memory, and a tiny one: runs of a few dozen pairs, merged two at a time.
  for (std::size_t memory : {kHtmlSortMemory, std::size_t{2048}}) {
    CsvExportCounts counts;
    EXPECT_EQ(Exported(memory, &counts), expected) << "sort memory " << memory;
    EXPECT_EQ(counts.cds, static_cast<std::size_t>(kCds) - 1);
  }
  EXPECT_FALSE(std::filesystem::exists(kWorkFileName));
}

// A catalogue opened only to read (the export's) keeps the sort's work file out of its folder,
// in the temporary folder, and leaves nothing there.
TEST_F(HtmlExportTest, UnderTheReadOnlySwitchTheSortSpillsIntoTheTemporaryFolder) {
  for (int nr = 1; nr <= 60; ++nr) AddCd(nr, nr % 3 == 0);
  const std::string expected = InMemoryPage();
  const std::filesystem::path temp = std::filesystem::current_path() / "temp";
  std::filesystem::create_directory(temp);
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", temp.c_str(), 1);
  Settings().readOnly = true;
  CsvExportCounts counts;
  const std::string page = Exported(2048, &counts);
  Settings().readOnly = false;
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(page, expected);
  EXPECT_FALSE(std::filesystem::exists(kWorkFileName));
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

TEST_F(HtmlExportTest, AnEmptyCatalogueHasEmptyContents) {
  CsvExportCounts counts;
  EXPECT_EQ(Exported(kHtmlSortMemory, &counts), InMemoryPage());
  EXPECT_EQ(counts.cds, 0u);
  EXPECT_EQ(counts.songs, 0u);
}

}  // namespace
}  // namespace kavelo
