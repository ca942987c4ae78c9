/*
 * Reads the open tables through the engine's navigation and hands each CD to a callback as UTF-8
 * texts. The records appear in shared buffers that change with each move, so their fields are
 * copied into the CD's own strings first. For the songs the walk switches to the song area, and it
 * must switch back before it can step to the next CD.
 */
#include "tools/kavelo-db/catalogue_walk.h"

#include <algorithm>
#include <utility>

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/records.h"

namespace kavelo {

namespace {

// The field without its leading and trailing blanks, as UTF-8.
std::string Out(std::string_view cp437) {
  while (!cp437.empty() && cp437.front() == ' ') cp437.remove_prefix(1);
  while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
  // Printable ASCII, what most fields hold, is the same bytes in UTF-8.
  const bool ascii = std::all_of(cp437.begin(), cp437.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  return ascii ? std::string(cp437) : Cp437ToUtf8(cp437, false);
}

}  // namespace

ImportCd CdOfRecord(const CdRecord& record) {
  ImportCd cd;
  cd.nr = LTrim(RTrim(record.Nr.View()));
  cd.titel = Out(record.Titel.View());
  cd.interpret = Out(record.Interpret.View());
  cd.dauer = Out(record.Dauer.View());
  cd.jahr = Out(record.Jahr.View());
  cd.art = Out(record.Art.View());
  cd.anzahlTitel = std::to_string(record.AnzahlTitel);
  cd.stil = Out(record.Stil.View());
  cd.sonst = Out(record.Sonst.View());
  return cd;
}

ImportSong SongOfRecord(const SongRecord& record) {
  return {record.SongNr, Out(record.Interpret.View()), Out(record.Titel.View()),
          Out(record.Dauer.View())};
}

void ForEachCd(bool withSongs,
               const std::function<void(const ImportCd& cd, int32_t recNo)>& visit) {
  WorkArea* cdArea = AreaTable(kCdArea);
  WorkArea* songArea = AreaTable(kSongArea);
  // Both areas must be open, even when no songs are wanted; otherwise visit is never called.
  if (cdArea == nullptr || songArea == nullptr) return;
  const int before = CurrentArea();
  const int32_t cdAt = cdArea->RecNo();
  const int32_t songAt = songArea->RecNo();
  Select(kCdArea);
  for (GoTop(); !dEOF(); SKIP(1)) {
    const CdRecord& record = Buffers().Cd;
    const int32_t recNo = RecNo();
    ImportCd cd = CdOfRecord(record);
    if (withSongs) {
      // Copied with its padding, because it is compared below with the whole CdNr field.
      const std::string nr = record.Nr.Str();
      Select(kSongArea);
      FIND(nr);
      const SongRecord& song = Buffers().Song;
      // Songs of one number are neighbours in key order, so the first other CdNr ends the loop;
      // song refers to the buffer and shows the new record after each SKIP.
      for (; IndexFound() && !dEOF() && song.CdNr.View() == nr; SKIP(1)) {
        cd.songs.push_back(SongOfRecord(song));
      }
      Select(kCdArea);
    }
    // The SKIP that follows moves the current area, so visit must leave the CD area current and on
    // this record.
    visit(cd, recNo);
  }
  for (auto [area, at] : {std::pair{kSongArea, songAt}, std::pair{kCdArea, cdAt}}) {
    Select(area);
    // A position outside 1 to RecCount, such as 11 in a table of 10 or any in an empty one, has no
    // record to return to and is passed over.
    if (at >= 1 && at <= RecCount()) GO(at);
  }
  Select(before);
}

}  // namespace kavelo
