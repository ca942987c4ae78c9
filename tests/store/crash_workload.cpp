/*
 * Keeps two accounts of the same catalogue in step: Apply carries out an operation through the
 * program's storage routines, while Model works out as rows of text what the tables then hold.
 * MakeWorkload draws operations from a seed and feeds each to Model at once, because later draws
 * pick from what earlier ones left. ReadCatalogue turns the real tables into the same row form,
 * and Allowed replays Model to get the states to compare it with. A row's layout, or a value
 * derived from an operation, therefore has to change in Apply, Model and the row helpers together.
 */
#include "crash_workload.h"

#include <algorithm>
#include <random>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/cd_records.h"
#include "store/free_number_pool.h"
#include "store/journaled_changes.h"
#include "store/reorganise.h"
#include "store/settings_file.h"
#include "store/settings_record.h"
#include "store/song_sheet.h"
#include "tests/engine/scratch_folder.h"

namespace kavelo::crash {

namespace {

std::string Number(int32_t nr) {
  return CdNumberText(nr);
}

// Titel and Interpret are trimmed because the model's rows carry no padding. The number is not:
// the helpers below rely on it filling the first five characters, with the bar at index 5.
std::string CdRow(const CdRecord& cd) {
  return cd.Nr.Str() + "|" + RTrim(cd.Titel.Str()) + "|" + RTrim(cd.Interpret.Str());
}

std::string SongRow(const SongRecord& song) {
  return song.CdNr.Str() + "|" + std::to_string(song.SongNr) + "|" + RTrim(song.Titel.Str()) + "|" +
         RTrim(song.Interpret.Str());
}

// A row of a record marked deleted: the row as it was, after kMarked.
constexpr char kMarked = '*';

bool Marked(const std::string& row) {
  return !row.empty() && row[0] == kMarked;
}

// The CD number of a row; 0 (no number) for a marked one.
int32_t ValueOf(const std::string& row) {
  // A marked row has its number shifted right by one, so cutting five characters there would read
  // the mark as part of the number.
  return Marked(row) ? 0 : TextToInt32(row.substr(0, 5));
}

// The record number of the k-th (0-based) row not marked deleted.
int32_t LiveRecNo(const std::vector<std::string>& rows, int32_t k) {
  // k is counted down on unmarked rows only, since the && skips the decrement for marked ones.
  // With rows A, *B, C and k = 1, A takes k to 0 and C matches, giving record 3. The result is 0
  // if there are not more than k unmarked rows.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!Marked(rows[i]) && k-- == 0) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

int32_t LiveCount(const std::vector<std::string>& rows) {
  return static_cast<int32_t>(
      std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return !Marked(r); }));
}

// The numbers the CDs of the model use, ascending, each once.
std::vector<int32_t> UsedNumbers(const Catalogue& c) {
  std::vector<int32_t> used;
  for (const std::string& nr : c.numbers) {
    if (used.empty() || used.back() != TextToInt32(nr)) used.push_back(TextToInt32(nr));
  }
  // The multiset is ordered as text, so the values are sorted again as integers; unique needs that
  // order, and callers take back() as the highest number.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  return used;
}

// Rebuilds the numbers in use from the rows. It has to run after a CD row is renumbered or marked
// and before anything asks which numbers are free.
void Renumber(Catalogue& c) {
  c.numbers.clear();
  for (const std::string& row : c.cds) {
    if (!Marked(row)) c.numbers.insert(row.substr(0, 5));
  }
}

// A number above the count of CD rows is not pooled. Marked rows count too, so deleting a CD does
// not lower the limit until a reorganise removes its row.
void ModelPoolAdd(Catalogue& c, const std::string& nr) {
  if (TextToInt32(nr) <= static_cast<int32_t>(c.cds.size())) c.pool.insert(nr);
}

std::string WithNumber(const std::string& row, int32_t nr) {
  return Number(nr) + row.substr(5);
}

// Making room for number n towards freeEnd, the CD row kept (and the song rows keptSongs)
// keeping n, as store/make_room.h describes it.
void ModelRoom(Catalogue& c, int32_t n, int32_t freeEnd, std::size_t kept,
               const std::vector<std::size_t>& keptSongs) {
  const int step = freeEnd > n ? 1 : -1;
  bool others = false;
  // Room is needed only if a CD other than the kept one has number n. Marked rows have value 0 and
  // so do not count.
  for (std::size_t i = 0; i < c.cds.size(); ++i) others |= i != kept && ValueOf(c.cds[i]) == n;
  int32_t free = 0;
  if (others && freeEnd != n) {
    // The nearest unused number ends the run, which may come before freeEnd; freeEnd gives only
    // the direction. If the search leaves 1 to 32767 without finding one, free stays 0 and the CDs
    // go on sharing n.
    for (int32_t k = n + step; k > 0 && k <= 32767; k += step) {
      if (c.numbers.count(Number(k)) == 0) {
        free = k;
        break;
      }
    }
  }
  if (free != 0) {
    // Every number from n to the one before free moves one step towards free, each row once.
    const int32_t low = std::min(n, free - step);
    // Going up with n = 3 and 3, 4, 5 in use, free is 6 and the run is 3 to 5, becoming 4 to 6.
    // Going down with n = 5 and 4, 5 in use, free is 3 and the run is 4 to 5, becoming 3 to 4.
    const int32_t high = std::max(n, free - step);
    auto inRun = [&](int32_t v) { return v >= low && v <= high; };
    std::vector<bool> keptSong(c.songs.size(), false);
    // Kept songs may still carry an old number that lies inside the run when another CD shares it,
    // so they are exempt by index, not by number.
    for (std::size_t i : keptSongs) keptSong[i] = true;
    for (std::size_t i = 0; i < c.songs.size(); ++i) {
      const int32_t v = ValueOf(c.songs[i]);
      if (!keptSong[i] && inRun(v)) c.songs[i] = WithNumber(c.songs[i], v + step);
    }
    for (std::size_t i = 0; i < c.cds.size(); ++i) {
      const int32_t v = ValueOf(c.cds[i]);
      if (!(v == n && i == kept) && inRun(v)) c.cds[i] = WithNumber(c.cds[i], v + step);
    }
    c.pool.erase(Number(free));
  }
  // This also runs when nothing moved, because the kept songs must follow their CD to n in either
  // case.
  for (std::size_t i : keptSongs) c.songs[i] = WithNumber(c.songs[i], n);
  Renumber(c);
}

// CD row recNo gets number nr and the title text, its interpret staying.
void ChangeRow(Catalogue& c, int32_t recNo, int32_t nr, const std::string& text) {
  std::string& row = c.cds[static_cast<std::size_t>(recNo - 1)];
  // The title starts at index 6, after five characters of number and a bar, so this finds the bar
  // that ends it. Everything from there on is carried over.
  const std::size_t second = row.find('|', 6);
  row = Number(nr) + "|" + text + row.substr(second);
}

}  // namespace

// Applied to the result of ReadCatalogue and to each state from Allowed, so that a used number
// left in one pool does not make two otherwise equal catalogues differ.
void DropUsedNumbers(Catalogue& c) {
  for (const std::string& nr : c.numbers) c.pool.erase(nr);
}

std::string KindName(OpKind kind) {
  switch (kind) {
    case OpKind::kAddCd:
      return "add CD";
    case OpKind::kAddSong:
      return "add song";
    case OpKind::kChangeCd:
      return "change CD";
    case OpKind::kChangeSong:
      return "change song";
    case OpKind::kPoolAdd:
      return "pool add";
    case OpKind::kTakeNumber:
      return "take number";
    case OpKind::kSettings:
      return "settings";
    case OpKind::kReorganise:
      return "reorganise";
    case OpKind::kChangeNumber:
      return "change CD number";
    case OpKind::kRoomUp:
      return "make room up";
    case OpKind::kRoomDown:
      return "make room down";
    case OpKind::kDeleteCd:
      return "delete CD";
    case OpKind::kNewCdWithRoom:
      return "new CD with room";
    case OpKind::kRemoveSong:
      return "remove song";
  }
  return "?";
}

// The workload is drawn against the model of what it built so far, so that every record and
// number it names exists (or is free) when the operation runs.
std::vector<Op> MakeWorkload(uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::vector<Op> ops;
  Catalogue c;
  // The remainder is taken directly from the generator, whose sequence the standard fixes, so a
  // seed gives the same draws with any standard library. n must not be 0. Adding or removing a
  // draw changes the rest of the workload for a given seed.
  auto pick = [&rng](std::size_t n) { return static_cast<int32_t>(rng() % n); };
  for (int i = 0; i < count; ++i) {
    const unsigned roll = rng() % 28;
    const std::string text = "T" + std::to_string(rng() % 1000);
    const int32_t cds = LiveCount(c.cds);
    // Needs at least one unmarked CD; the cds == 0 branch below comes first so that no later
    // branch draws from an empty range.
    auto liveCd = [&] { return LiveRecNo(c.cds, pick(static_cast<std::size_t>(cds))); };
    const std::vector<int32_t> used = UsedNumbers(c);
    const int32_t highest = used.empty() ? 0 : used.back();
    // The default operation, a CD after the highest number. It stands when there is no CD yet,
    // when the roll is below 4, or when the last branch finds no song to remove.
    Op op{OpKind::kAddCd, highest + 1, "Titel " + std::to_string(rng() % 100)};
    if (cds == 0 || roll < 4) {
      // as drawn
    } else if (roll < 9) {
      op = {OpKind::kAddSong, used[static_cast<std::size_t>(pick(used.size()))], text};
    } else if (roll < 11) {
      // The branches with a second condition let their roll fall through to a later one: a roll of
      // 11 or 12 without live songs becomes a pool add, and 22 or 23 with a single CD becomes a
      // new CD with room.
      op = {OpKind::kChangeCd, liveCd(), text};
    } else if (roll < 13 && LiveCount(c.songs) > 0) {
      op = {OpKind::kChangeSong,
            LiveRecNo(c.songs, pick(static_cast<std::size_t>(LiveCount(c.songs)))), text};
    } else if (roll < 15) {
      // The range reaches two past the live CDs so that numbers above the row count are tried as
      // well. With three CDs and none marked, 4 and 5 leave the model's pool unchanged.
      op = {OpKind::kPoolAdd, 1 + pick(static_cast<std::size_t>(cds + 2)), ""};
    } else if (roll < 16) {
      op = {OpKind::kTakeNumber, 0, ""};
    } else if (roll < 17) {
      op = rng() % 3 == 0 ? Op{OpKind::kReorganise, 0, ""}
                          : Op{OpKind::kSettings, 1 + pick(static_cast<std::size_t>(cds)), ""};
    } else if (roll < 19) {
      // With a highest number of 4 the search starts somewhere from 1 to 7, so the result may be a
      // gap or lie beyond the end.
      int32_t free = 1 + pick(static_cast<std::size_t>(highest + 3));
      while (c.numbers.count(Number(free)) != 0) ++free;
      op = {OpKind::kChangeNumber, liveCd(), text, free};
    } else if (roll < 22 && used.size() >= 2) {
      const int32_t recNo = liveCd();
      const int32_t own = TextToInt32(c.cds[static_cast<std::size_t>(recNo - 1)].substr(0, 5));
      int32_t taken = used[static_cast<std::size_t>(pick(used.size()))];
      // The target must differ from the CD's own number, so a clash is replaced by the lowest
      // other one: with 2 and 5 in use and own = 2 it becomes 5. This is why the branch needs two
      // distinct numbers.
      if (taken == own) taken = used[used[0] == own ? 1 : 0];
      op = {taken < own ? OpKind::kRoomUp : OpKind::kRoomDown, recNo, text, taken};
    } else if (roll < 24 && cds >= 2) {
      // At least two live CDs are required, so a deletion leaves one behind.
      op = {OpKind::kDeleteCd, liveCd(), ""};
    } else if (roll < 26) {
      const int32_t taken = used[static_cast<std::size_t>(pick(used.size()))];
      // The entry dialog's proposal: the number after the last one, or one below (a number
      // that a change or a deletion set free, or none: then nothing moves).
      op = {OpKind::kNewCdWithRoom, taken, text, rng() % 2 == 0 ? highest + 1 : 1};
    } else {
      // A song of a CD, removed in the song dialog.
      std::vector<int32_t> owned;
      for (std::size_t i = 0; i < c.songs.size(); ++i) {
        // Apply opens the sheet on the first CD with the song's number, so a song whose number no
        // CD uses must not be chosen.
        if (!Marked(c.songs[i]) && c.numbers.count(c.songs[i].substr(0, 5)) != 0) {
          owned.push_back(static_cast<int32_t>(i) + 1);
        }
      }
      if (!owned.empty())
        op = {OpKind::kRemoveSong, owned[static_cast<std::size_t>(pick(owned.size()))], ""};
    }
    ops.push_back(op);
    Model(op, c);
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
      // The song number comes from the record count before Append, deleted records included, just
      // as Model takes it from songs.size(). Five records give 6; 900 start again at 1.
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
      std::string nr = NextFreeNumber(RecNo());
      // A result of "0" means there was no number to take.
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
    case OpKind::kChangeNumber:
    case OpKind::kRoomUp:
    case OpKind::kRoomDown: {
      GO(op.number);
      // The old number is copied first, because the next line overwrites it in the same buffer
      // that is then passed on.
      const std::string startNr = b.Cd.Nr.Str();
      b.Cd.Nr = Number(op.target);
      b.Cd.Titel = op.text;
      StoreCdWithNewNumber(op.number, b.Cd, startNr, op.kind != OpKind::kChangeNumber);
      break;
    }
    case OpKind::kDeleteCd:
      DeleteCdWithSongs(op.number);
      break;
    case OpKind::kRemoveSong: {
      Select(kSongArea);
      GO(op.number);
      // The CD number is copied while the song record is current; it then leads to the CD the
      // sheet is opened on.
      const std::string nr = b.Song.CdNr.Str();
      Select(kCdArea);
      GO(CdRecNosOf(nr).front());
      SongSheet sheet(b.Cd, false);
      // The type is qualified because the function SongRow above hides it in this namespace.
      const std::vector<kavelo::SongRow>& rows = sheet.Rows();
      const auto row = std::find_if(rows.begin(), rows.end(), [&op](const kavelo::SongRow& r) {
        return r.recNo == op.number;
      });
      // RemoveRow is given the position within the sheet, so the record number is first looked up
      // among its rows.
      sheet.RemoveRow(static_cast<std::size_t>(row - rows.begin()));
      sheet.Finish();
      break;
    }
    case OpKind::kNewCdWithRoom:
      ClearRecord();
      b.Cd.Nr = Number(op.number);
      b.Cd.Titel = op.text;
      b.Cd.Interpret = "Interpret " + std::to_string(op.number % 7);
      StoreNewCdMakingRoom(b.Cd, Number(op.target));
      break;
  }
}

void Model(const Op& op, Catalogue& c) {
  auto cdUses = [&c](const std::string& nr) { return c.numbers.count(nr) != 0; };
  switch (op.kind) {
    case OpKind::kAddCd:
      c.cds.push_back(Number(op.number) + "|" + op.text + "|Interpret " +
                      std::to_string(op.number % 7));
      // The pool is left alone even if it holds this number; DropUsedNumbers evens that out before
      // a comparison.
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
      // The search starts after the CD number's bar, so second ends the song number and third ends
      // the title; only the text between them is replaced.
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
      // Pooled numbers that a CD uses are discarded on the way, and the first unused one is taken.
      // With 2, 4 and 7 pooled and 2 in use, 2 and 4 go and 7 stays.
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
      // Both tables in the order of their number index: CD number; CD number, song number;
      // the marked rows left out. A single CD's table stays, the marked songs going.
      if (c.cds.size() < 2 && LiveCount(c.songs) == static_cast<int32_t>(c.songs.size())) break;
      std::erase_if(c.cds, Marked);
      std::erase_if(c.songs, Marked);
      // The sort is stable so that CDs sharing a number keep their record order. Removing marked
      // rows shifts record numbers, but numbers needs no rebuild, as it holds only those of
      // unmarked rows.
      std::stable_sort(c.cds.begin(), c.cds.end(), [](const std::string& x, const std::string& y) {
        return x.compare(0, 5, y, 0, 5) < 0;
      });
      std::stable_sort(c.songs.begin(), c.songs.end(),
                       [](const std::string& x, const std::string& y) {
                         int byCd = x.compare(0, 5, y, 0, 5);
                         if (byCd != 0) return byCd < 0;
                         // stoi stops at the bar after the song number. Comparing as integers puts
                         // 9 before 10, which a text comparison would not.
                         return std::stoi(x.substr(6)) < std::stoi(y.substr(6));
                       });
      break;
    case OpKind::kChangeNumber: {
      const std::string oldNr = c.cds[static_cast<std::size_t>(op.number - 1)].substr(0, 5);
      ChangeRow(c, op.number, op.target, op.text);
      for (std::string& song : c.songs) {
        // Songs of every CD with the old number move, as a row names its CD by number only. Marked
        // songs begin with the mark, so they do not match and keep their number.
        if (song.compare(0, 5, oldNr) == 0) song = WithNumber(song, op.target);
      }
      Renumber(c);
      ModelPoolAdd(c, oldNr);
      c.pool.erase(Number(op.target));
      break;
    }
    case OpKind::kRoomUp:
    case OpKind::kRoomDown: {
      const std::string oldNr = c.cds[static_cast<std::size_t>(op.number - 1)].substr(0, 5);
      // The CD's own songs are noted by index before anything moves, since afterwards other songs
      // may carry the same number.
      std::vector<std::size_t> own;
      for (std::size_t i = 0; i < c.songs.size(); ++i) {
        if (c.songs[i].compare(0, 5, oldNr) == 0) own.push_back(i);
      }
      ChangeRow(c, op.number, op.target, op.text);
      // The old number has to count as unused before ModelRoom searches. If the CD with 4 takes 2
      // while 2 and 3 are in use, the search stops at 4, the others become 3 and 4, and 4 leaves
      // the pool again.
      Renumber(c);
      ModelPoolAdd(c, oldNr);
      c.pool.erase(Number(op.target));
      ModelRoom(c, op.target, TextToInt32(oldNr), static_cast<std::size_t>(op.number - 1), own);
      break;
    }
    case OpKind::kDeleteCd: {
      const std::string nr = c.cds[static_cast<std::size_t>(op.number - 1)].substr(0, 5);
      // Counted before the row is marked. If another CD has the same number, the songs stay with
      // it and the number is not pooled.
      const bool shared = c.numbers.count(nr) > 1;
      if (!shared) {
        for (std::string& song : c.songs) {
          if (song.compare(0, 5, nr) == 0) song.insert(0, 1, kMarked);
        }
      }
      c.cds[static_cast<std::size_t>(op.number - 1)].insert(0, 1, kMarked);
      Renumber(c);
      if (!shared) ModelPoolAdd(c, nr);
      break;
    }
    case OpKind::kNewCdWithRoom:
      c.cds.push_back(Number(op.number) + "|" + op.text + "|Interpret " +
                      std::to_string(op.number % 7));
      Renumber(c);
      c.pool.erase(Number(op.number));
      // The new row is the kept one and has no songs yet, so existing songs with this number move
      // along with the CD that had it.
      ModelRoom(c, op.number, op.target, c.cds.size() - 1, {});
      break;
    case OpKind::kRemoveSong:
      // The row is marked, not erased, so later operations can go on addressing songs by record
      // number.
      c.songs[static_cast<std::size_t>(op.number - 1)].insert(0, 1, kMarked);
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
        // Deleted records are read as marked rows so that positions match the model's, but their
        // numbers do not count as in use.
        c.cds.push_back((b.Cd.Deleted ? std::string(1, kMarked) : "") + CdRow(b.Cd));
        if (!b.Cd.Deleted) c.numbers.insert(b.Cd.Nr.Str());
      }
      if (area == kSongArea) {
        c.songs.push_back((b.Song.Deleted ? std::string(1, kMarked) : "") + SongRow(b.Song));
      }
      if (area == kGadArea && !b.Gad.Deleted && !RTrim(b.Gad.GadNr.Str()).empty()) {
        c.pool.insert(b.Gad.GadNr.Str());
      }
    }
  }
  Select(kCdArea);
  DropUsedNumbers(c);
  std::string settings = testing::ReadWholeFile(kSettingsFileName);
  // The workload writes record numbers from 1 up, so -1 matches none of its states.
  c.savedRecNo = -1;  // a file that is not whole
  if (settings.size() == kSettingsRecordSize) {
    // The first four bytes hold the number, lowest byte first: 44, 1, 0, 0 give 44 + 256 = 300.
    // The casts to uint8_t prevent sign extension, and the top byte is shifted unsigned to stay
    // clear of signed overflow.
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
  // The state is copied before the next operation changes c. For done = 3 the result holds the
  // models after three and after four operations; once done reaches the end of ops there is just
  // one.
  std::vector<Catalogue> allowed = {c};
  if (done < static_cast<int>(ops.size())) {
    Model(ops[done], c);
    allowed.push_back(c);
  }
  for (Catalogue& a : allowed) DropUsedNumbers(a);
  return allowed;
}

}  // namespace kavelo::crash
