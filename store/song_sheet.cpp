/*
 * Keeps the rows of one CD's song list in memory and carries each change over to the song table
 * through the shared record buffers. A row's recNo decides the path: 0 leads to an append, another
 * value to a rewrite or a deletion mark, and a write puts the new record number back into the row.
 * The constructor loads the rows and notes the CD's record number, Store checks and writes single
 * rows, and Finish goes back to that CD record to bring its song count and playing time into line.
 */
#include "store/song_sheet.h"

#include <algorithm>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_records.h"
#include "store/song_durations.h"

namespace kavelo {

namespace {

constexpr std::size_t kCdDurationWidth = 7;

int32_t CurrentCdRecNo() {
  const AreaScope cds(kCdArea);
  return RecNo();
}

// The value of a text of digits, or -1 when it is empty or holds anything else.
int DigitsValue(const std::string& text) {
  std::string trimmed = LTrim(RTrim(text));
  // At most five digits are taken, so the value stays within 99999 and cannot overflow; a longer
  // text gives -1.
  if (trimmed.empty() || trimmed.size() > 5) return -1;
  int value = 0;
  for (char c : trimmed) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Reads whatever song the shared buffer holds, so the caller must have moved to or written record
// recNo just before.
SongRow RowOfBuffer(int32_t recNo) {
  const SongRecord& song = Buffers().Song;
  return SongRow{recNo, std::to_string(song.SongNr), RTrim(song.Titel.View()),
                 RTrim(song.Interpret.View()), LTrim(RTrim(song.Dauer.View()))};
}

// Must come after GO or ClearRecord, since both change the buffer and would undo the texts set
// here.
void FieldsToBuffer(const SongRow& fields, const std::string& cdNr) {
  SongRecord& song = Buffers().Song;
  song.SongNr = DigitsValue(fields.nr);
  song.CdNr = cdNr;
  song.Titel = fields.titel;
  song.Interpret = fields.interpret;
  song.Dauer = fields.dauer.empty() ? std::string() : StoredSongDuration(fields.dauer);
}

// Numbers are compared by value and texts without outer padding, so "07" equals "7" and no write
// follows from it.
bool SameTexts(const SongRow& a, const SongRow& b) {
  return DigitsValue(a.nr) == DigitsValue(b.nr) && RTrim(a.titel) == RTrim(b.titel) &&
         RTrim(a.interpret) == RTrim(b.interpret) && LTrim(RTrim(a.dauer)) == LTrim(RTrim(b.dauer));
}

}  // namespace

std::string SongRefusalText(SongRefusal refusal) {
  switch (refusal) {
    case SongRefusal::kNone:
      return std::string();
    case SongRefusal::kNumberMissing:
      return "Der Song braucht eine Nummer."_cp;
    case SongRefusal::kNumberRange:
      return "Songnummern gehen von 1 bis 999."_cp;
    case SongRefusal::kNumberTaken:
      return "Diese Songnummer hat die CD schon."_cp;
    case SongRefusal::kDuration:
      return "Dauer als m:ss oder mm:ss, Sekunden unter 60."_cp;
  }
  return std::string();
}

SongSheet::SongSheet(const CdRecord& cd, bool newCd)
    : cdRecNo_(CurrentCdRecNo()), cdNr_(cd.Nr.Str()), cdInterpret_(RTrim(cd.Interpret.View())) {
  if (!newCd) {
    const std::vector<int32_t> recNos = SongRecNosOf(cdNr_);
    const AreaScope songs(kSongArea);
    for (int32_t recNo : recNos) {
      GO(recNo);
      rows_.push_back(RowOfBuffer(recNo));
    }
  }
  const int32_t announced = cd.AnzahlTitel;  // a copy: the record's members are packed
  // HighestNr is taken anew for each added row: with songs 1, 2 and 4 stored and 5 announced, the
  // new rows get 5 and 6.
  const std::size_t count = static_cast<std::size_t>(std::clamp(announced, 0, kMaxSongNr));
  while (rows_.size() < count) rows_.push_back(EmptyRow(HighestNr() + 1));
}

SongRow SongSheet::EmptyRow(int nr) const {
  SongRow row;
  // Past 999 the number stays empty, and Check then asks for one as soon as the row has a title.
  if (nr <= kMaxSongNr) row.nr = std::to_string(nr);
  row.interpret = cdInterpret_;
  return row;
}

int SongSheet::HighestNr() const {
  int highest = 0;
  for (const SongRow& row : rows_) highest = std::max(highest, DigitsValue(row.nr));
  return highest;
}

SongRefusal SongSheet::Check(std::size_t index, const SongRow& fields) const {
  // An empty title comes first because such a row is not stored, so its number and duration do not
  // matter.
  if (RTrim(fields.titel).empty()) return SongRefusal::kNone;
  const int nr = DigitsValue(fields.nr);
  if (LTrim(RTrim(fields.nr)).empty()) return SongRefusal::kNumberMissing;
  if (nr < 1 || nr > kMaxSongNr) return SongRefusal::kNumberRange;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Only stored rows block a number; those of waiting rows are still proposals.
    if (i != index && rows_[i].recNo != 0 && DigitsValue(rows_[i].nr) == nr) {
      return SongRefusal::kNumberTaken;
    }
  }
  if (!LTrim(RTrim(fields.dauer)).empty() && !ParseSongDuration(fields.dauer)) {
    return SongRefusal::kDuration;
  }
  return SongRefusal::kNone;
}

SongRefusal SongSheet::Store(std::size_t index, const SongRow& fields) {
  if (index >= rows_.size()) return SongRefusal::kNone;
  SongRow& row = rows_[index];
  const int32_t recNo = row.recNo;
  // A stored song left as it was passes, even where it holds what the dialog refuses today
  // (stored by an older program): only what the user changes is checked.
  if (recNo != 0 && SameTexts(row, fields)) return SongRefusal::kNone;
  SongRefusal refusal = Check(index, fields);
  if (refusal != SongRefusal::kNone) return refusal;
  if (RTrim(fields.titel).empty()) {
    if (recNo != 0) Remove(row);
    row = SongRow{0, fields.nr, fields.titel, fields.interpret, fields.dauer};
    return SongRefusal::kNone;
  }
  const AreaScope songs(kSongArea);
  if (recNo != 0) {
    GO(recNo);
    FieldsToBuffer(fields, cdNr_);
    REPLACE();
  } else {
    // The buffer may still hold another song, which must not leak into the new record.
    ClearRecord();
    FieldsToBuffer(fields, cdNr_);
    Append();
  }
  // Reading the row back picks up the record number and the stored form of the texts, so a typed
  // "03" becomes "3". The song area must still be current here.
  row = RowOfBuffer(RecNo());
  return SongRefusal::kNone;
}

std::size_t SongSheet::AddRow() {
  rows_.push_back(EmptyRow(HighestNr() + 1));
  return rows_.size() - 1;
}

void SongSheet::RemoveRow(std::size_t index) {
  if (index >= rows_.size()) return;
  // The record is marked while the row still knows its number; afterwards the later rows move down
  // one index but keep their song numbers.
  if (rows_[index].recNo != 0) Remove(rows_[index]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SongSheet::Propose(const std::vector<SongRow>& proposed) {
  for (std::size_t i = 0; i < rows_.size() && i < proposed.size(); ++i) {
    SongRow& row = rows_[i];
    // Matching goes by position: a stored row uses up its proposal, and the next row still takes
    // the one at its own index.
    if (row.recNo != 0) continue;
    row.titel = proposed[i].titel;
    row.interpret = proposed[i].interpret;
    row.dauer = proposed[i].dauer;
  }
}

std::size_t SongSheet::StoreWaiting() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].recNo != 0 || RTrim(rows_[i].titel).empty()) continue;
    // A copy, because Store overwrites the row while it reads fields by reference.
    const SongRow fields = rows_[i];
    // Rows before the refused one are already stored, so a repeated call skips them and resumes
    // here.
    if (Store(i, fields) != SongRefusal::kNone) return i;
  }
  return rows_.size();
}

void SongSheet::Remove(SongRow& row) {
  const AreaScope songs(kSongArea);
  GO(row.recNo);
  DeleteRec();
  row.recNo = 0;
}

// The record numbers come back in row order, which can differ from number order once the user has
// changed numbers.
std::vector<int32_t> SongSheet::Finish() {
  std::vector<int32_t> stored;
  std::vector<std::string> durations;
  for (const SongRow& row : rows_) {
    if (row.recNo == 0) continue;
    stored.push_back(row.recNo);
    durations.push_back(row.dauer);
  }
  const AreaScope cds(kCdArea);
  if (cdRecNo_ >= 1 && cdRecNo_ <= RecCount()) {
    // Loads the CD's record into the buffer again, so that REPLACE writes its other fields back as
    // they are stored.
    GO(cdRecNo_);
    CdRecord& cd = Buffers().Cd;
    bool changed = false;
    const auto count = static_cast<int32_t>(stored.size());
    // The count only rises: 12 announced with 10 stored stays 12, while 13 stored makes it 13.
    if (count > cd.AnzahlTitel) {
      cd.AnzahlTitel = count;
      changed = true;
    }
    if (RTrim(cd.Dauer.View()).empty()) {
      if (auto sum = SumOfDurations(durations, kCdDurationWidth)) {
        cd.Dauer = *sum;
        changed = true;
      }
    }
    if (changed) REPLACE();
  }
  return stored;
}

}  // namespace kavelo
