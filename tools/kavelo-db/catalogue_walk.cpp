#include "tools/kavelo-db/catalogue_walk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

constexpr const char* kTag = "EXPORT";

std::string Out(std::string_view cp437) {
  return Cp437ToUtf8(LTrim(RTrim(cp437)), false);
}

struct CdRef {
  CdRecord cd;
  int32_t recNo;
};

// A song by its CDSNR key: the 5 characters of CdNr and SongNr in 3, as one number whose
// order is the bytes' order.
struct SongRef {
  uint64_t key;
  int32_t recNo;
  bool operator<(const SongRef& o) const { return key != o.key ? key < o.key : recNo < o.recNo; }
};

constexpr int kSongNrWidth = 3;

uint64_t KeyOf(std::string_view cdNr, int32_t songNr) {
  std::string text(cdNr);
  text.resize(5, ' ');
  text += NumToStr(songNr, kSongNrWidth).substr(0, kSongNrWidth);
  uint64_t key = 0;
  for (char c : text) key = (key << 8) | static_cast<uint8_t>(c);
  return key;
}

uint64_t FirstKeyOf(std::string_view cdNr) {
  return KeyOf(cdNr, 0) & ~uint64_t{0xFFFFFF};
}

}  // namespace

void ForEachCd(bool withSongs,
               const std::function<void(const ImportCd& cd, int32_t recNo)>& visit) {
  WorkArea* cdArea = AreaTable(kCdArea);
  WorkArea* songArea = AreaTable(kSongArea);
  if (cdArea == nullptr || songArea == nullptr) return;
  std::vector<CdRef> cds;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    cds.push_back({cd, recNo});
  });
  std::sort(cds.begin(), cds.end(), [](const CdRef& a, const CdRef& b) {
    return a.cd.Nr.View() != b.cd.Nr.View() ? a.cd.Nr.View() < b.cd.Nr.View() : a.recNo < b.recNo;
  });
  std::vector<SongRef> songs;
  if (withSongs) {
    ScanTable<SongRecord>(kSongArea, [&](const SongRecord& song, int32_t recNo) {
      songs.push_back({KeyOf(song.CdNr.View(), song.SongNr), recNo});
    });
    std::sort(songs.begin(), songs.end());
  }
  std::vector<uint8_t> raw(songArea->Table().RecordLength());
  for (const CdRef& ref : cds) {
    const CdRecord& record = ref.cd;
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
    const uint64_t from = FirstKeyOf(record.Nr.View());
    auto first = std::lower_bound(songs.begin(), songs.end(), SongRef{from, 0});
    for (auto it = first; it != songs.end() && (it->key & ~uint64_t{0xFFFFFF}) == from; ++it) {
      SongRecord song{};
      songArea->Table().ReadRecord(it->recNo, raw.data(), kTag);
      songArea->Mapping().ToBuffer(raw.data(), reinterpret_cast<uint8_t*>(&song));
      cd.songs.push_back({song.SongNr, Out(song.Interpret.View()), Out(song.Titel.View()),
                          Out(song.Dauer.View())});
    }
    visit(cd, ref.recNo);
  }
}

}  // namespace kavelo
