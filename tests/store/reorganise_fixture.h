#pragma once
// Test support for the reorganisation: a catalogue whose records are not in number order,
// with songs per CD and some records marked as deleted; the tables' rows read straight from
// the files; and the check that every index file fits the table it belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/dbf_table.h"
#include "engine/ind_check.h"
#include "engine/index_slots.h"
#include "engine/navigation.h"
#include "store_fixture.h"

namespace kavelo {

class ReorganiseTest : public StoreTest {
 protected:
  static constexpr int kCds = 31;  // prime, so that nr * 7 mod kCds shuffles
  static constexpr int kSongsPerCd = 3;

  // Numbers in shuffled order, each CD's songs appended last song first, the kinds C, L and M
  // in turn; the CDs at rows 5 and 12 and the songs at rows 7, 8 and 40 marked as deleted.
  // Index files are built at the opening; all areas are closed afterwards.
  static void ShuffledCatalogue() {
    OpenAll();
    for (int i = 0; i < kCds; ++i) {
      int nr = i * 7 % kCds + 1;
      AddCd(nr, "Titel " + std::to_string(kCds - nr), "Interpret " + std::to_string(nr % 5));
      Buffers().Cd.Art = std::string(1, "CLM"[nr % 3]);
      REPLACE();
      Select(kSongArea);
      for (int song = kSongsPerCd; song >= 1; --song) {
        ClearRecord();
        Buffers().Song.SongNr = song;
        Buffers().Song.CdNr = Number(nr);
        Buffers().Song.Titel = "Lied " + std::to_string(song * nr % 11);
        Append();
      }
      Select(kCdArea);
    }
    MarkDeleted(kCdArea, {5, 12});
    MarkDeleted(kSongArea, {7, 8, 40});
    CloseAllAreas();
  }

  static void MarkDeleted(int area, const std::vector<int32_t>& rows) {
    Select(area);
    for (int32_t row : rows) {
      GO(row);
      DeleteRec();
    }
    Select(kCdArea);
  }

  // The raw records of a table file in file order (the tables must be closed).
  static std::vector<std::string> Rows(const std::string& file) {
    std::unique_ptr<DbfTable> table = DbfTable::Open(file, "TEST");
    std::vector<std::string> rows;
    std::string raw(table->RecordLength(), '\0');
    for (int32_t n = 1; n <= table->RecordCount(); ++n) {
      table->ReadRecord(n, reinterpret_cast<uint8_t*>(raw.data()), "TEST");
      rows.push_back(raw);
    }
    table->Close("TEST");
    return rows;
  }

  // The rows not marked as deleted, sorted: what must survive, in any order.
  static std::vector<std::string> Kept(const std::string& file) {
    std::vector<std::string> rows;
    for (const std::string& row : Rows(file)) {
      if (row[0] != '*') rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The bytes of the three tables and the seven index files.
  static std::vector<std::string> CatalogueBytes() {
    std::vector<std::string> bytes = {Bytes("CD1.DBF"), Bytes("CD2.DBF"), Bytes("CDGAD.DBF")};
    for (const CatalogIndex& index : CatalogIndexes()) bytes.push_back(Bytes(index.fileName));
    return bytes;
  }

  // Every index file open in its slot holds exactly the keys of its table's records, as
  // `kavelo-db check` tests it. The tables must be open.
  static void ExpectIndexesFit() {
    for (const CatalogIndex& index : CatalogIndexes()) {
      Select(index.area);
      std::vector<IndExpectedKey> expected;
      for (int32_t r = 1; r <= RecCount(); ++r) {
        GO(r);
        expected.push_back({r, index.key()});
      }
      IndCheckReport report =
          CheckOpenIndex(AreaIndexSlots(index.area), index.slot, RecCount(), &expected);
      EXPECT_TRUE(report.Sound()) << index.fileName << ": "
                                  << (report.problems.empty() ? "" : report.problems[0]);
    }
    Select(kCdArea);
  }
};

}  // namespace kavelo
