#include "tools/kavelo-db/csv_export.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/index_cursor.h"
#include "engine/index_slots.h"
#include "engine/work_area.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/csv_cells.h"

namespace kavelo {

namespace {

constexpr std::size_t kCdCells = 9;
constexpr std::size_t kSongCells = 4;
// The most a cell takes: a field of the widest width, or a number.
constexpr std::size_t kCellRoom = CsvCells::FieldRoom(255);
constexpr std::size_t kPrefixRoom = kCdCells * (kCellRoom + 1);
constexpr std::size_t kRowRoom = kPrefixRoom + kSongCells * (kCellRoom + 1) + 2;

const std::string kTag = "EXPORT";

// The rows, written into a buffer that goes to the output a piece at a time.
class CsvRows {
 public:
  CsvRows(OutputFile* out, char separator)
      : out_(out),
        cells_(separator),
        buffer_(std::make_unique<char[]>(OutputFile::kPieceBytes + kRowRoom)),
        prefix_(std::make_unique<char[]>(kPrefixRoom)) {}

  void Header(std::string_view row) { out_->Write(row); }

  // Takes cd's cells, the first ones of each of its rows.
  void Cd(const CdRecord& cd) {
    const char separator = cells_.Separator();
    char* p = prefix_.get();
    p = cells_.Text(p, Trimmed(cd.Nr.View()));
    *p++ = separator;
    for (std::string_view field :
         {cd.Titel.View(), cd.Interpret.View(), cd.Dauer.View(), cd.Jahr.View(), cd.Art.View()}) {
      p = cells_.Field(p, field);
      *p++ = separator;
    }
    p = Number(p, cd.AnzahlTitel);
    *p++ = separator;
    p = cells_.Field(p, cd.Stil.View());
    *p++ = separator;
    p = cells_.Field(p, cd.Sonst.View());
    *p++ = separator;
    prefixLength_ = static_cast<std::size_t>(p - prefix_.get());
  }

  // A row of the last CD with song, or with empty song cells for null.
  void Row(const SongRecord* song) {
    const char separator = cells_.Separator();
    char* p = buffer_.get() + used_;
    std::memcpy(p, prefix_.get(), prefixLength_);
    p += prefixLength_;
    if (song != nullptr) {
      // 0 (a song without its number) stays without one.
      if (song->SongNr > 0) p = Number(p, song->SongNr);
      *p++ = separator;
      p = cells_.Field(p, song->Titel.View());
      *p++ = separator;
      p = cells_.Field(p, song->Interpret.View());
      *p++ = separator;
      p = cells_.Field(p, song->Dauer.View());
    } else {
      for (std::size_t i = 1; i < kSongCells; ++i) *p++ = separator;
    }
    *p++ = '\r';
    *p++ = '\n';
    used_ = static_cast<std::size_t>(p - buffer_.get());
    if (used_ >= OutputFile::kPieceBytes) Flush();
  }

  void Flush() {
    out_->Write(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  // The CD number as the walk gives it: without its blanks, its bytes as they are.
  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }

  char* Number(char* p, int32_t value) const {
    char digits[16];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    return cells_.Text(p, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
  }

  OutputFile* out_;
  CsvCells cells_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> prefix_;
  std::size_t prefixLength_ = 0;
};

// Record recNo of area's table mapped onto buffer; false when it is hidden (deleted).
template <typename Record>
bool ReadVisible(WorkArea& area, std::vector<uint8_t>& raw, int32_t recNo, Record* buffer) {
  area.Table().ReadRecord(recNo, raw.data(), kTag);
  if (WorkArea::HiddenByMark(raw.data())) return false;
  area.Mapping().ToBuffer(raw.data(), reinterpret_cast<uint8_t*>(buffer));
  return true;
}

}  // namespace

CsvExportCounts WriteCatalogueCsv(OutputFile* out, char separator) {
  CsvExportCounts counts;
  CsvRows rows(out, separator);
  rows.Header(CsvHeaderRow(separator));
  WorkArea* cdArea = AreaTable(kCdArea);
  WorkArea* songArea = AreaTable(kSongArea);
  const IndexState* cdIndex = AreaIndexSlots(kCdArea).Slot(1);
  const IndexState* songIndex = AreaIndexSlots(kSongArea).Slot(1);
  if (cdArea == nullptr || songArea == nullptr || cdIndex == nullptr || songIndex == nullptr ||
      cdArea->RecCount() == 0) {
    return counts;
  }
  std::vector<uint8_t> cdRaw(cdArea->Table().RecordLength());
  std::vector<uint8_t> songRaw(songArea->Table().RecordLength());
  CdRecord cd{};
  SongRecord song{};
  IndexCursor cds(*cdIndex, cdArea->RecCount());
  IndexCursor songs(*songIndex, songArea->RecCount());
  const bool anySong = songArea->RecCount() > 0;
  bool songsOn = false;
  std::string lastNr;  // the number of the CD before, empty before the first
  for (bool on = cds.First(); on; on = cds.Next()) {
    if (!ReadVisible(*cdArea, cdRaw, cds.RecNo(), &cd)) continue;
    rows.Cd(cd);
    const std::string_view nr = cd.Nr.View();
    if (anySong) {
      if (lastNr.empty() || nr <= std::string_view(lastNr)) {
        songsOn = songs.Seek(nr);
      } else {
        while (songsOn && songs.Key().substr(0, nr.size()) < nr) songsOn = songs.Next();
      }
      lastNr.assign(nr);
    }
    std::size_t songsOfCd = 0;
    for (; songsOn && songs.Key().substr(0, nr.size()) == nr; songsOn = songs.Next()) {
      if (!ReadVisible(*songArea, songRaw, songs.RecNo(), &song)) continue;
      if (song.CdNr.View() != nr) break;
      rows.Row(&song);
      ++songsOfCd;
    }
    if (songsOfCd == 0) rows.Row(nullptr);
    ++counts.cds;
    counts.songs += songsOfCd;
  }
  rows.Flush();
  return counts;
}

}  // namespace kavelo
