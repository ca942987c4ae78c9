/*
 * Formats catalogue rows straight into hand-over buffers. Start takes the first piece, Cd builds
 * the cells shared by a CD's rows in prefix_, and each Row copies that prefix and adds the song's
 * cells. at_ is the write position in the current piece and limit_ marks where the piece counts as
 * full. Finish needs a piece in hand, so it must not follow a Start or Row that returned false.
 */
#include "tools/kavelo-db/csv_rows.h"

#include <charconv>
#include <cstring>

#include "platform/short_copy.h"

namespace kavelo {

namespace {

// The CD number as the walk gives it: without its blanks, its bytes as they are.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Whether the n bytes at a and b are the same, compared in overlapping words: n is a field's
// width, where a call of memcmp costs more than the comparison.
bool SameBytes(const char* a, const char* b, std::size_t n) {
  // memcpy reads a word from any address without breaking alignment or aliasing rules.
  auto word = [](const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n < sizeof(uint64_t)) {
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  // For n = 13 the loop compares bytes 0 to 7 and the last word covers 5 to 12; for n = 8 the loop
  // does nothing.
  for (std::size_t i = 0; i + sizeof(uint64_t) < n; i += sizeof(uint64_t)) {
    if (word(a + i) != word(b + i)) return false;
  }
  return word(a + n - sizeof(uint64_t)) == word(b + n - sizeof(uint64_t));
}

}  // namespace

char* CsvRows::LastCell::Field(const CsvCells& cells, char* p, std::string_view field) {
  // With SIZE_MAX as the kept length no field matches, so the buffers are not read before they are
  // filled.
  if (field.size() == fieldLength_ && SameBytes(field.data(), field_, field.size())) {
    CopyShort(p, cell_, cellLength_);
    return p + cellLength_;
  }
  char* end = cells.Field(p, field);
  cellLength_ = static_cast<std::size_t>(end - p);
  // Checked before copying, since either text could overrun its fixed buffer.
  if (field.size() > sizeof field_ || cellLength_ > sizeof cell_) {
    fieldLength_ = SIZE_MAX;  // too wide to keep
    return end;
  }
  fieldLength_ = field.size();
  CopyShort(field_, field.data(), fieldLength_);
  CopyShort(cell_, p, cellLength_);
  return end;
}

CsvRows::CsvRows(HandOver* pieces, char separator) : pieces_(pieces), cells_(separator) {}

bool CsvRows::TakePiece() {
  piece_ = pieces_->TakeFree();
  if (piece_ == nullptr) return false;
  at_ = piece_->data.get();
  // Below limit_ there is still room for a whole row, which lets Row write without checking each
  // cell.
  limit_ = at_ + pieces_->Bytes() - kRowRoom;
  return true;
}

bool CsvRows::Start(std::string_view text) {
  if (!TakePiece()) return false;
  std::memcpy(at_, text.data(), text.size());
  at_ += text.size();
  return true;
}

void CsvRows::Cd(const CdRecord& cd) {
  const char separator = cells_.Separator();
  char* p = prefix_;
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
  prefixLength_ = static_cast<std::size_t>(p - prefix_);
}

bool CsvRows::Row(const SongRecord* song) {
  const char separator = cells_.Separator();
  char* p = at_;
  CopyShort(p, prefix_, prefixLength_);
  p += prefixLength_;
  if (song != nullptr) {
    // 0 (a song without its number) stays without one.
    if (song->SongNr > 0) p = Number(p, song->SongNr);
    *p++ = separator;
    p = cells_.Field(p, song->Titel.View());
    *p++ = separator;
    p = performer_.Field(cells_, p, song->Interpret.View());
    *p++ = separator;
    p = cells_.Field(p, song->Dauer.View());
  } else {
    // Three separators stand between the four empty song cells; the one before the first already
    // ends the prefix.
    for (std::size_t i = 1; i < kSongCells; ++i) *p++ = separator;
  }
  *p++ = '\r';
  *p++ = '\n';
  at_ = p;
  // Tested after the row is written, so a row is not split between pieces.
  if (at_ < limit_) return true;
  piece_->used = static_cast<std::size_t>(at_ - piece_->data.get());
  pieces_->HandFull(piece_);
  return TakePiece();
}

void CsvRows::Finish() {
  piece_->used = static_cast<std::size_t>(at_ - piece_->data.get());
  piece_->last = true;
  pieces_->HandFull(piece_);
  piece_ = nullptr;
}

char* CsvRows::Number(char* p, int32_t value) const {
  // An int32_t takes at most 11 characters with its sign, so the conversion cannot run out of
  // room.
  char digits[16];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  return cells_.Text(p, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

}  // namespace kavelo
