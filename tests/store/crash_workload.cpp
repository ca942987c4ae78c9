#include "crash_workload.h"

#include <algorithm>
#include <random>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/free_number_pool.h"
#include "store/lookup_state.h"
#include "store/reorganise.h"
#include "store/settings_file.h"
#include "store/settings_record.h"
#include "tests/engine/scratch_folder.h"

namespace kavelo::crash {

namespace {

std::string Number(int32_t nr) {
  return NumToStr(nr, 5);
}

std::string CdRow(const CdRecord& cd) {
  return cd.Nr.Str() + "|" + RTrim(cd.Titel.Str()) + "|" + RTrim(cd.Interpret.Str());
}

std::string SongRow(const SongRecord& song) {
  return song.CdNr.Str() + "|" + std::to_string(song.SongNr) + "|" + RTrim(song.Titel.Str()) + "|" +
         RTrim(song.Interpret.Str());
}

}  // namespace

void DropUsedNumbers(Catalogue& c) {
  for (const std::string& nr : c.numbers) c.pool.erase(nr);
}

std::vector<Op> MakeWorkload(uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::vector<Op> ops;
  int cds = 0;
  int songs = 0;
  for (int i = 0; i < count; ++i) {
    unsigned roll = rng() % 20;
    Op op{OpKind::kAddCd, 0, "T" + std::to_string(rng() % 1000)};
    if (cds == 0 || roll < 4) {
      op = {OpKind::kAddCd, ++cds, "Titel " + std::to_string(rng() % 100)};
    } else if (roll < 10) {
      op = {OpKind::kAddSong, 1 + static_cast<int32_t>(rng() % cds), op.text};
      ++songs;
    } else if (roll < 13) {
      op = {OpKind::kChangeCd, 1 + static_cast<int32_t>(rng() % cds), op.text};
    } else if (roll < 15 && songs > 0) {
      op = {OpKind::kChangeSong, 1 + static_cast<int32_t>(rng() % songs), op.text};
    } else if (roll < 17) {
      op = {OpKind::kPoolAdd, 1 + static_cast<int32_t>(rng() % (cds + 2)), ""};
    } else if (roll < 19) {
      op = {OpKind::kTakeNumber, 0, ""};
    } else if (rng() % 3 == 0) {
      op = {OpKind::kReorganise, 0, ""};
    } else {
      op = {OpKind::kSettings, 1 + static_cast<int32_t>(rng() % cds), ""};
    }
    ops.push_back(op);
  }
  return ops;
}

void Apply(const Op& op) {
  CatalogBuffers& b = Buffers();
  switch (op.kind) {
    case OpKind::kAddCd:
      ClearRecord();
      b.Cd.Nr = Number(op.number);
      b.Cd.Titel = op.text;
      b.Cd.Interpret = "Interpret " + std::to_string(op.number % 7);
      Append();
      break;
    case OpKind::kAddSong:
      Select(kSongArea);
      ClearRecord();
      b.Song.CdNr = Number(op.number);
      b.Song.SongNr = static_cast<int32_t>(RecCount() % 900) + 1;
      b.Song.Titel = op.text;
      b.Song.Interpret = "Band";
      Append();
      Select(kCdArea);
      break;
    case OpKind::kChangeCd:
      GO(op.number);
      b.Cd.Titel = op.text;
      b.Cd.Interpret = "Neu " + op.text;
      REPLACE();
      break;
    case OpKind::kChangeSong:
      Select(kSongArea);
      GO(op.number);
      b.Song.Titel = op.text;
      REPLACE();
      Select(kCdArea);
      break;
    case OpKind::kPoolAdd:
      PoolAdd(Number(op.number));
      break;
    case OpKind::kTakeNumber: {
      Lookup().ReturnRecNo = RecNo();
      std::string nr = NextFreeNumber();
      if (nr != "0") PoolRemove(nr);
      break;
    }
    case OpKind::kSettings:
      CatalogSettings().SavedRecNo = op.number;
      SettingsFile(false);
      break;
    case OpKind::kReorganise:
      Reorganise();
      break;
  }
}

void Model(const Op& op, Catalogue& c) {
  auto cdUses = [&c](const std::string& nr) { return c.numbers.count(nr) != 0; };
  switch (op.kind) {
    case OpKind::kAddCd:
      c.cds.push_back(Number(op.number) + "|" + op.text + "|Interpret " +
                      std::to_string(op.number % 7));
      c.numbers.insert(Number(op.number));
      break;
    case OpKind::kAddSong:
      c.songs.push_back(Number(op.number) + "|" +
                        std::to_string(static_cast<int32_t>(c.songs.size() % 900) + 1) + "|" +
                        op.text + "|Band");
      break;
    case OpKind::kChangeCd: {
      std::string& row = c.cds[static_cast<std::size_t>(op.number - 1)];
      row = row.substr(0, 5) + "|" + op.text + "|Neu " + op.text;
      break;
    }
    case OpKind::kChangeSong: {
      std::string& row = c.songs[static_cast<std::size_t>(op.number - 1)];
      std::size_t second = row.find('|', 6);
      std::size_t third = row.find('|', second + 1);
      row = row.substr(0, second + 1) + op.text + row.substr(third);
      break;
    }
    case OpKind::kPoolAdd:
      if (op.number <= static_cast<int32_t>(c.cds.size())) c.pool.insert(Number(op.number));
      break;
    case OpKind::kTakeNumber:
      if (c.cds.empty()) break;
      while (!c.pool.empty()) {
        std::string first = *c.pool.begin();
        c.pool.erase(c.pool.begin());
        if (!cdUses(first)) break;
      }
      break;
    case OpKind::kSettings:
      c.savedRecNo = op.number;
      break;
    case OpKind::kReorganise:
      // Both tables in the order of their number index: CD number; CD number, song number.
      if (c.cds.size() < 2) break;
      std::stable_sort(c.cds.begin(), c.cds.end(), [](const std::string& x, const std::string& y) {
        return x.compare(0, 5, y, 0, 5) < 0;
      });
      std::stable_sort(c.songs.begin(), c.songs.end(),
                       [](const std::string& x, const std::string& y) {
                         int byCd = x.compare(0, 5, y, 0, 5);
                         if (byCd != 0) return byCd < 0;
                         return std::stoi(x.substr(6)) < std::stoi(y.substr(6));
                       });
      break;
  }
}

Catalogue ReadCatalogue() {
  Catalogue c;
  CatalogBuffers& b = Buffers();
  for (int area : {kCdArea, kSongArea, kGadArea}) {
    Select(area);
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      if (area == kCdArea) {
        c.cds.push_back(CdRow(b.Cd));
        c.numbers.insert(b.Cd.Nr.Str());
      }
      if (area == kSongArea) c.songs.push_back(SongRow(b.Song));
      if (area == kGadArea && !b.Gad.Deleted && !RTrim(b.Gad.GadNr.Str()).empty()) {
        c.pool.insert(b.Gad.GadNr.Str());
      }
    }
  }
  Select(kCdArea);
  DropUsedNumbers(c);
  std::string settings = testing::ReadWholeFile(kSettingsFileName);
  c.savedRecNo = -1;  // a file that is not whole
  if (settings.size() == kSettingsRecordSize) {
    c.savedRecNo = static_cast<int32_t>(
        static_cast<uint8_t>(settings[0]) | static_cast<uint8_t>(settings[1]) << 8 |
        static_cast<uint8_t>(settings[2]) << 16 |
        static_cast<uint32_t>(static_cast<uint8_t>(settings[3])) << 24);
  }
  return c;
}

std::vector<Catalogue> Allowed(const std::vector<Op>& ops, int done) {
  Catalogue c;
  for (int i = 0; i < done && i < static_cast<int>(ops.size()); ++i) Model(ops[i], c);
  std::vector<Catalogue> allowed = {c};
  if (done < static_cast<int>(ops.size())) {
    Model(ops[done], c);
    allowed.push_back(c);
  }
  for (Catalogue& a : allowed) DropUsedNumbers(a);
  return allowed;
}

}  // namespace kavelo::crash
