/*
 * Lays out the lines of the printed lists in columns of fixed width. Each line function fills the
 * caller's PrintLine through a LineBuilder, which appends columns from left to right with one
 * blank between them; the headings take the same way through Built and come back as strings. One
 * PrintLine can serve line after line, since every new LineBuilder empties it first.
 */
#include "print/print_lines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/short_copy.h"

namespace kavelo {

namespace {

constexpr int kNrWidth = 5;
constexpr int kSongNrWidth = 3;
constexpr int kSongIndent = 6;
constexpr int kCdTitelWidth = 40;
constexpr std::string_view kContinued = "(Forts.)";

}  // namespace

PrintLine::PrintLine() {
  std::memset(room_, ' ', kRoom);
}

// Builds a line column by column into a PrintLine: the room is blank where nothing was put, so
// that a column only copies its text, and the blanks the line before left are put back first.
class LineBuilder {
 public:
  explicit LineBuilder(PrintLine& line) : line_(line) {
    // Blanking just the used part is enough as long as no column writes past the width it adds to
    // used_.
    std::memset(line_.room_, ' ', line_.used_);
    line_.used_ = 0;
  }
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  // text cut to width and blank-padded to it.
  LineBuilder& Left(std::string_view text, int width) {
    Separate();
    const std::size_t w = static_cast<std::size_t>(width);
    // A column that does not fit in the room is left out whole, not cut.
    if (!Fits(w)) return *this;
    CopyShort(line_.room_ + line_.used_, text.data(), std::min(text.size(), w));
    line_.used_ += w;
    return *this;
  }
  // text without its blanks, right-aligned in width (its last width characters when longer).
  LineBuilder& Right(std::string_view text, int width) {
    Separate();
    const std::size_t w = static_cast<std::size_t>(width);
    if (!Fits(w)) return *this;
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && text[first] == ' ') ++first;
    while (end > first && text[end - 1] == ' ') --end;
    // Keeps the end of a long text: "123456" in width 5 gives "23456".
    if (end - first > w) first = end - w;
    const std::size_t n = end - first;
    CopyShort(line_.room_ + line_.used_ + (w - n), text.data() + first, n);
    line_.used_ += w;
    return *this;
  }
  // value right-aligned in width (wider when it needs more).
  LineBuilder& Number(int32_t value, int width) {
    // The longest int32_t, "-2147483648", has 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto n = static_cast<int>(result.ptr - digits);
    // Widening to n keeps Right from cutting digits: 1234 in width 3 takes four places and moves
    // the later columns one to the right.
    return Right(std::string_view(digits, static_cast<std::size_t>(n)), std::max(width, n));
  }
  LineBuilder& Indent(int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    if (Fits(w)) line_.used_ += w;
    // The indent already separates, so the next column adds no blank of its own.
    indented_ = true;
    return *this;
  }

 private:
  // One blank between columns.
  void Separate() {
    if (line_.used_ > 0 && !indented_ && Fits(1)) ++line_.used_;
    indented_ = false;
  }
  // used_ never exceeds kRoom, so the subtraction cannot wrap.
  bool Fits(std::size_t width) const { return width <= PrintLine::kRoom - line_.used_; }

  PrintLine& line_;
  bool indented_ = false;
};

namespace {

std::string Built(void (*build)(LineBuilder&)) {
  PrintLine line;
  LineBuilder b(line);
  build(b);
  return std::string(line.View());
}

}  // namespace

// The widths must match those in CdListLine. They add up to 74, and six blanks between the columns
// make 80.
std::string CdListColumns() {
  return Built([](LineBuilder& b) {
    b.Right("Nr.", kNrWidth).Left("Titel", 30).Left("Interpret", 22).Left("Jahr", 4);
    b.Left("Art", 3).Right("Dauer", 7).Right("Anz", 3);
  });
}

void CdListLine(const CdRecord& cd, PrintLine& line) {
  LineBuilder b(line);
  b.Right(cd.Nr.View(), kNrWidth).Left(cd.Titel.View(), 30).Left(cd.Interpret.View(), 22);
  b.Left(cd.Jahr.View(), 4).Left(cd.Art.View(), 3).Right(cd.Dauer.View(), 7);
  b.Number(cd.AnzahlTitel, 3);
}

std::string SongListColumns() {
  return Built([](LineBuilder& b) {
    b.Right("Nr.", kNrWidth).Left("Titel", 36).Left("Interpret", 30).Right("Dauer", 5);
  });
}

void SongListCdLine(const CdRecord& cd, PrintLine& line) {
  LineBuilder b(line);
  b.Right(cd.Nr.View(), kNrWidth).Left(cd.Titel.View(), kCdTitelWidth);
  b.Left(cd.Interpret.View(), 30);
}

void ContinuedCdLine(const CdRecord& cd, PrintLine& line) {
  LineBuilder b(line);
  b.Right(cd.Nr.View(), kNrWidth).Left(cd.Titel.View(), kCdTitelWidth);
  b.Left(kContinued, static_cast<int>(kContinued.size()));
}

// The indent brings the columns under their headings: 6 + 3 + 1 + 32 + 1 puts the performer at
// offset 43, as 5 + 1 + 36 + 1 does in SongListColumns.
void SongListSongLine(const SongRecord& song, PrintLine& line) {
  LineBuilder b(line);
  b.Indent(kSongIndent).Number(song.SongNr, kSongNrWidth).Left(song.Titel.View(), 32);
  b.Left(song.Interpret.View(), 30).Right(song.Dauer.View(), 5);
}

std::string PerformerListColumns() {
  return Built(
      [](LineBuilder& b) { b.Right("Nr.", kNrWidth).Left("Titel", 36).Left("Interpret", 30); });
}

void PerformerListCdLine(const CdRecord& cd, PrintLine& line) {
  LineBuilder b(line);
  b.Right(cd.Nr.View(), kNrWidth).Left(cd.Titel.View(), kCdTitelWidth);
}

// Uses the same widths as SongListSongLine without the duration, so the performer again starts at
// offset 43, under its heading.
void PerformerListSongLine(const SongRecord& song, PrintLine& line) {
  LineBuilder b(line);
  b.Indent(kSongIndent).Number(song.SongNr, kSongNrWidth).Left(song.Titel.View(), 32);
  b.Left(song.Interpret.View(), 30);
}

}  // namespace kavelo
