/*
 * Builds index keys from left to right: a writer puts the field text of the current record first
 * and closes with its record number. That ending keeps the keys of records with equal fields
 * distinct and sorts them by record number. The writers share KeyOut, which tracks the position in
 * the engine's buffer and cuts whatever would run past its end.
 */
#include "store/key_functions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "store/catalog_buffers.h"

namespace kavelo {

namespace {

// These widths are part of the key lengths declared in the header, for example 5 + 6 = 11 for the
// CD number key; a width and its length must change together.
constexpr int kRecNoWidth = 6;
constexpr int kGadRecNoWidth = 5;
constexpr int kSongNrWidth = 3;

// A key being written into the engine's buffer of kMaxKeyText bytes.
class KeyOut {
 public:
  explicit KeyOut(char* out) : out_(out) {}
  void Text(std::string_view text) {
    std::size_t n = std::min(text.size(), kMaxKeyText - length_);
    std::memcpy(out_ + length_, text.data(), n);
    length_ += n;
  }
  // Upper(Fold(field)), as long as the field.
  void Folded(std::string_view field) {
    // The cut comes before the folding, because FoldUpperInto writes straight into the buffer and
    // is given no limit of its own.
    field = field.substr(0, kMaxKeyText - length_);
    FoldUpperInto(field, out_ + length_);
    length_ += field.size();
  }
  void Number(int32_t value, int width) {
    char digits[kMaxText];
    Text(std::string_view(digits, NumToStrInto(value, width, digits)));
  }
  std::size_t WithRecNo(int width) {
    // RecNo belongs to the current work area, so the area whose buffer is read must be the
    // selected one.
    Number(RecNo(), width);
    return length_;
  }

 private:
  char* out_;
  std::size_t length_ = 0;
};

}  // namespace

std::size_t WriteKeyCdNr(char* out) {
  KeyOut key(out);
  key.Text(Buffers().Cd.Nr.View());
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeyCdTitel(char* out) {
  KeyOut key(out);
  key.Folded(Buffers().Cd.Titel.View());
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeyCdInter(char* out) {
  KeyOut key(out);
  key.Folded(Buffers().Cd.Interpret.View());
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeySongNr(char* out) {
  const SongRecord& song = Buffers().Song;
  KeyOut key(out);
  key.Text(song.CdNr.View());
  // Right-aligned digits make song 2 sort before song 10. CD "   12", song 3, record 45 gives "
  // 12  3    45", 14 characters.
  key.Number(song.SongNr, kSongNrWidth);
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeySongTitel(char* out) {
  KeyOut key(out);
  key.Folded(Buffers().Song.Titel.View());
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeySongInter(char* out) {
  KeyOut key(out);
  key.Folded(Buffers().Song.Interpret.View());
  return key.WithRecNo(kRecNoWidth);
}

std::size_t WriteKeyGadNr(char* out) {
  KeyOut key(out);
  key.Text(Buffers().Gad.GadNr.View());
  // The record number is one character narrower here than in the other keys: number "   17" in
  // record 4 gives "   17    4", 10 characters.
  return key.WithRecNo(kGadRecNoWidth);
}

}  // namespace kavelo
