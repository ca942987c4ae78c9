/*
 * Walks the CD and song tables in index order and hands one built line per matching record to a
 * print job. The range lists first ask their questions, put the CD table back, and then call a
 * Range function that keeps and restores positions itself, so it can also be called alone. The
 * work area is shared state: AreaScope picks the table that GoTop, SKIP, FIND and dEOF act on, and
 * the record buffers follow that table's current record. A false result from the job's Line ends a
 * walk early, yet the tables are still restored afterwards.
 */
#include "print/print_lists.h"

#include <array>
#include <string>

#include "browse/go_if_record.h"
#include "browse/lists_state.h"
#include "browse/performer_query.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "print/list_sort.h"
#include "print/print_job.h"
#include "print/print_lines.h"
#include "print/range_dialog.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/lookup_state.h"
#include "store/shown_cd.h"
#include "tv/commands.h"

namespace kavelo {

namespace {

// The opening slots of the indexes the lists walk (store/catalog_tables.h).
constexpr int kCdNrOrder = 1;
constexpr int kSongNrOrder = 1;

// Where a table stood before a list moved it.
struct AreaPosition {
  int area;
  int order;
  // May lie past the last record: a table at its end position is kept that way and Restore brings
  // it back there.
  int32_t recNo;
};

AreaPosition Keep(int area) {
  const AreaScope kept(area);
  return {area, CurrentOrder(), RecNo()};
}

void Restore(const AreaPosition& p) {
  const AreaScope restored(p.area);
  // The order comes before the record, so that GoBottom below finds the last record of the index
  // the table had. With 50 records and a kept recNo of 51, GoIfRecord fails and the table goes to
  // the bottom and one step on. An empty table is left alone.
  if (CurrentOrder() != p.order) SET_ORDER_TO(p.order);
  // A table that stood at its end position goes back there.
  if (!GoIfRecord(p.recNo) && p.recNo > RecCount() && RecCount() > 0) {
    GoBottom();
    SKIP(1);
  }
}

void RestoreBoth(const AreaPosition& cds, const AreaPosition& songs) {
  Restore(songs);
  Restore(cds);
}

// Changes only the controlling index; the walks that follow set their own start with GoTop or
// FIND.
void UseOrder(int area, int order) {
  const AreaScope ordered(area);
  if (CurrentOrder() != order) SET_ORDER_TO(order);
}

// The range of CD numbers, asked with CDNR controlling; false when cancelled.
bool AskRange(int32_t& from, int32_t& to, uint16_t helpCtx) {
  const AreaScope cds(kCdArea);
  // Stays in force after the return, so a caller takes Keep before this call and Restore after it.
  UseOrder(kCdArea, kCdNrOrder);
  // Brought into 1..RecCount: with 50 records, the end position 51 becomes 50.
  Lookup().ReturnRecNo = std::max<int32_t>(1, std::min(RecNo(), RecCount()));
  AskListRange(from, to, helpCtx);
  return from != 0 && to != 0;
}

// Both ends belong to the range. The stored text is compared as a number, so 9 lies between 5 and
// 12, which a comparison of characters would deny.
bool InRange(const CdRecord& cd, int32_t from, int32_t to) {
  const int32_t nr = TextToInt32(cd.Nr.View());
  return nr >= from && nr <= to;
}

std::string RangeText(int32_t from, int32_t to) {
  return "Nr. " + std::to_string(from) + " bis " + std::to_string(to);
}

// Indexed by the sort value, so the names must stand in the order of the CD table's index slots:
// sort 0 is slot 1, sort 2 is slot 3.
constexpr std::array<const char*, 3> kSortNames = {"Nummer", "Titel", "Interpret"};

// a-z as A-Z, every other byte as it is: the engine's Search compares so.
char FoldedChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldedChar(c);
  return out;
}

// True when the folded pattern occurs in field, compared folded.
bool ContainsFolded(std::string_view field, std::string_view pattern) {
  if (pattern.size() > field.size()) return false;
  // Tries each start in turn: "BEAT" is found in "The Beatles" at i = 4. Only the field is folded
  // here, since the caller folds the pattern once for the whole list. An empty pattern matches at
  // once, so it takes in every song.
  for (std::size_t i = 0; i + pattern.size() <= field.size(); ++i) {
    std::size_t k = 0;
    while (k < pattern.size() && FoldedChar(field[i + k]) == pattern[k]) ++k;
    if (k == pattern.size()) return true;
  }
  return false;
}

// Looks up the CD of number nr (5 characters as stored): true when the CD table shows it
// (the Art filter hides the CDs of other kinds), with its title in titel.
bool ShownCdTitel(const std::string& nr, std::string& titel) {
  const AreaScope cds(kCdArea);
  // Moves the CD table, while the scope gives the caller its song table back as the current area.
  FIND(nr);
  const bool shown = IndexFound();
  titel = shown ? Buffers().Cd.Titel.Str() : std::string();
  return shown;
}

}  // namespace

void PrintCdList() {
  const ShownCdHold shown;
  const AreaPosition cds = Keep(kCdArea);
  int32_t from = 0;
  int32_t to = 0;
  // Stands for no printing until AskListSort answers, so a cancelled range and a cancelled order
  // end the same way.
  uint16_t sort = cmCancel;
  if (AskRange(from, to, hcCdListRange)) sort = AskListSort();
  // Before the printing, so that PrintCdRange keeps the user's own position and not the one the
  // dialog left.
  Restore(cds);
  if (sort != cmCancel) PrintCdRange(from, to, sort);
}

void PrintCdRange(int32_t from, int32_t to, uint16_t sort) {
  const ShownCdHold shown;
  const AreaPosition cds = Keep(kCdArea);
  // The sort value counts on from the number index: 0, 1 and 2 give slots 1, 2 and 3.
  UseOrder(kCdArea, kCdNrOrder + sort);
  const PageHeader header{"CD-Liste, " + RangeText(from, to) + ", nach " + kSortNames[sort],
                          PrintDate(), CdListColumns()};
  RunPrint("CD-Liste", header, [&](PrintJob& job) {
    const AreaScope cds(kCdArea);
    const CdRecord& cd = Buffers().Cd;
    PrintLine line;
    for (GoTop(); !dEOF(); SKIP(1)) {
      // The walk goes on past CDs outside the range, because in title or performer order the
      // numbers in it lie scattered over the whole index.
      if (!InRange(cd, from, to)) continue;
      CdListLine(cd, line);
      if (!job.Line(line.View())) return;
    }
  });
  Restore(cds);
}

void PrintSongList() {
  const ShownCdHold shown;
  const AreaPosition cds = Keep(kCdArea);
  int32_t from = 0;
  int32_t to = 0;
  const bool asked = AskRange(from, to, hcSongListRange);
  Restore(cds);
  if (asked) PrintSongRange(from, to);
}

void PrintSongRange(int32_t from, int32_t to) {
  const ShownCdHold shown;
  const AreaPosition cds = Keep(kCdArea);
  const AreaPosition songs = Keep(kSongArea);
  UseOrder(kSongArea, kSongNrOrder);
  UseOrder(kCdArea, kCdNrOrder);
  const PageHeader header{"Song-Liste, " + RangeText(from, to), PrintDate(), SongListColumns()};
  RunPrint("Song-Liste", header, [&](PrintJob& job) {
    const AreaScope cds(kCdArea);
    const CdRecord& cd = Buffers().Cd;
    const SongRecord& song = Buffers().Song;
    PrintLine line;
    std::string nr;
    for (GoTop(); !dEOF(); SKIP(1)) {
      if (!InRange(cd, from, to)) continue;
      SongListCdLine(cd, line);
      if (!job.Line(line.View())) return;
      nr.assign(cd.Nr.View());
      bool going = true;
      {
        const AreaScope songs(kSongArea);
        // FIND lands on the CD's first song, and in this index its other songs follow directly, so
        // the first foreign CdNr ends the loop. A CD without songs prints just its own line.
        for (FIND(nr); going && IndexFound() && !dEOF() && song.CdNr.View() == nr; SKIP(1)) {
          SongListSongLine(song, line);
          going = job.Line(line.View());
        }
      }
      // Reached with the CD table current again; a stop inside the song loop must end the CD walk
      // too.
      if (!going) return;
    }
  });
  RestoreBoth(cds, songs);
}

void PrintPerformerList() {
  const AreaScope cdTable(kCdArea);
  const ShownCdHold shown;
  const AreaPosition cds = Keep(kCdArea);
  const AreaPosition songs = Keep(kSongArea);
  std::string name = Lists().LastPerformer;  // offered as the performer search does
  AskPerformer(name);
  // A refused question prints nothing, but both tables still go back to where they were.
  if (name == kRefusedPerformer) {
    RestoreBoth(cds, songs);
    return;
  }
  UseOrder(kSongArea, kSongNrOrder);
  UseOrder(kCdArea, kCdNrOrder);
  // Folded once here, as ContainsFolded expects its pattern in capitals.
  const std::string pattern = Folded(name);
  const PageHeader header{"Interpreten-Liste: " + RTrim(name), PrintDate(), PerformerListColumns()};
  RunPrint("Interpreten-Liste", header, [&](PrintJob& job) {
    const AreaScope songTable(kSongArea);
    const SongRecord& song = Buffers().Song;
    std::string cdNr;
    std::string cdTitel;
    bool cdShown = false;
    PrintLine line;
    for (GoTop(); !dEOF(); SKIP(1)) {
      if (!ContainsFolded(song.Interpret.View(), pattern)) continue;
      // Songs of one CD follow each other in this order, so the CD is looked up only when the
      // number changes: ten matching songs on one CD cost one FIND.
      if (song.CdNr.View() != cdNr) {
        cdNr = song.CdNr.Str();
        cdShown = ShownCdTitel(cdNr, cdTitel);
      }
      // As the performer search: only the songs of the CDs the CD table shows.
      if (!cdShown) continue;
      PerformerListLine(song, cdTitel, line);
      if (!job.Line(line.View())) break;
    }
  });
  RestoreBoth(cds, songs);
}

}  // namespace kavelo
