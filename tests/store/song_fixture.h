#pragma once
// Test support for the song upkeep: the store fixture with helpers that add songs and read
// back which CD numbers and songs the tables hold.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "store_fixture.h"

namespace kavelo {

class SongTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
  }

  // Appends a song of CD nr; returns its record number. Area 1 is current afterwards.
  static int32_t AddSong(int nr, int songNr, const std::string& titel) {
    Select(kSongArea);
    ClearRecord();
    Buffers().Song.CdNr = Number(nr);
    Buffers().Song.SongNr = songNr;
    Buffers().Song.Titel = titel;
    Append();
    int32_t recNo = RecNo();
    Select(kCdArea);
    return recNo;
  }

  // Every CD as title -> number, in table order.
  static std::map<std::string, int> CdNumbers() {
    std::map<std::string, int> numbers;
    Select(kCdArea);
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      numbers[RTrim(Buffers().Cd.Titel.View())] = TextToInt32(Buffers().Cd.Nr.View());
    }
    return numbers;
  }

  // Every song as title -> CD number.
  static std::map<std::string, int> SongCds() {
    std::map<std::string, int> cds;
    Select(kSongArea);
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      if (Buffers().Song.Deleted) continue;
      cds[RTrim(Buffers().Song.Titel.View())] = TextToInt32(Buffers().Song.CdNr.View());
    }
    Select(kCdArea);
    return cds;
  }

  // Closes the tables, runs "kavelo-db check" on the folder and opens them again; true when
  // the check found nothing.
  static bool CheckPasses() {
    CloseAllAreas();
    std::string command = std::string(KAVELO_BUILD_DIR) + "/kavelo-db check '" +
                          std::filesystem::current_path().string() + "' >/dev/null 2>&1";
    bool passed = std::system(command.c_str()) == 0;
    OpenAll();
    return passed;
  }

  // The songs FIND reaches for CD nr through CDSNR, by title.
  static std::vector<std::string> IndexedSongs(int nr) {
    std::vector<std::string> titles;
    Select(kSongArea);
    FIND(Number(nr));
    for (; IndexFound() && !dEOF() && Buffers().Song.CdNr.View() == Number(nr); SKIP(1)) {
      titles.push_back(RTrim(Buffers().Song.Titel.View()));
    }
    Select(kCdArea);
    return titles;
  }
};

}  // namespace kavelo
