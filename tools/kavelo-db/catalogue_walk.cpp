#include "tools/kavelo-db/catalogue_walk.h"

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {

namespace {

std::string Out(std::string_view cp437) {
  return Cp437ToUtf8(LTrim(RTrim(cp437)), false);
}

}  // namespace

void ForEachCd(bool withSongs,
               const std::function<void(const ImportCd& cd, int32_t recNo)>& visit) {
  CatalogBuffers& b = Buffers();
  Select(kCdArea);
  GoTop();
  while (!dEOF()) {
    const CdRecord record = b.Cd;
    const int32_t recNo = RecNo();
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
    if (withSongs) {
      Select(kSongArea);
      FIND(record.Nr.Str());
      while (IndexFound() && !dEOF() && b.Song.CdNr == record.Nr) {
        ImportSong song;
        song.songNr = b.Song.SongNr;
        song.interpret = Out(b.Song.Interpret.View());
        song.titel = Out(b.Song.Titel.View());
        song.dauer = Out(b.Song.Dauer.View());
        cd.songs.push_back(std::move(song));
        SKIP();
      }
      Select(kCdArea);
    }
    visit(cd, recNo);
    SKIP();
  }
}

}  // namespace kavelo
