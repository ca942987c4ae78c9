#include "lists/print_lines.h"

#include <charconv>
#include <cstring>

namespace kavelo {

namespace {

constexpr int kNrWidth = 5;
constexpr int kSongNrWidth = 3;
constexpr int kSongIndent = 6;

// Builds a line column by column in a fixed room and hands it over to the text at the end, so
// that a long list makes no allocation per line once the text has grown to a line's length. A
// line longer than the room (no list has one) goes on in the text.
class LineBuilder {
 public:
  explicit LineBuilder(std::string& line) : line_(line) {
    line_.clear();
    std::memset(room_, ' ', kRoom);
  }
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;
  ~LineBuilder() { Spill(); }

  // text cut to width and blank-padded to it.
  LineBuilder& Left(std::string_view text, int width) {
    Separate();
    const std::size_t w = static_cast<std::size_t>(width);
    text = text.substr(0, w);
    Put(text);
    Blanks(w - text.size());
    return *this;
  }
  // text without its blanks, right-aligned in width (its last width characters when longer).
  LineBuilder& Right(std::string_view text, int width) {
    Separate();
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    const std::size_t w = static_cast<std::size_t>(width);
    if (text.size() > w) text = text.substr(text.size() - w);
    Blanks(w - text.size());
    Put(text);
    return *this;
  }
  // value right-aligned in width (wider when it needs more).
  LineBuilder& Number(int32_t value, int width) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return Right(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)),
                 std::max(width, static_cast<int>(result.ptr - digits)));
  }
  LineBuilder& Indent(int width) {
    Blanks(static_cast<std::size_t>(width));
    indented_ = true;
    return *this;
  }

 private:
  static constexpr std::size_t kRoom = 160;

  // One blank between columns.
  void Separate() {
    if ((used_ > 0 || !line_.empty()) && !indented_) Blanks(1);
    indented_ = false;
  }
  void Put(std::string_view text) {
    if (used_ + text.size() > kRoom) Spill();
    if (text.size() > kRoom) {
      line_.append(text);
      return;
    }
    std::memcpy(room_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  // The room is blank where nothing was put yet.
  void Blanks(std::size_t n) {
    if (used_ + n > kRoom) Spill();
    if (n > kRoom) {
      line_.append(n, ' ');
      return;
    }
    used_ += n;
  }
  void Spill() {
    line_.append(room_, used_);
    std::memset(room_, ' ', used_);
    used_ = 0;
  }

  std::string& line_;
  char room_[kRoom];
  std::size_t used_ = 0;
  bool indented_ = false;
};

std::string Built(void (*build)(LineBuilder&)) {
  std::string line;
  {
    LineBuilder b(line);
    build(b);
  }
  return line;
}

}  // namespace

std::string CdListColumns() {
  return Built([](LineBuilder& b) {
    // The widths and six blanks make 74 + 6 = 80 characters, as in CdListLine.
    b.Right("Nr.", kNrWidth).Left("Titel", 30).Left("Interpret", 22).Left("Jahr", 4);
    b.Left("Art", 3).Right("Dauer", 7).Right("Anz", 3);
  });
}

void CdListLine(const CdRecord& cd, std::string& line) {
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

void SongListCdLine(const CdRecord& cd, std::string& line) {
  LineBuilder b(line);
  b.Right(cd.Nr.View(), kNrWidth).Left(cd.Titel.View(), 36).Left(cd.Interpret.View(), 30);
}

void SongListSongLine(const SongRecord& song, std::string& line) {
  LineBuilder b(line);
  b.Indent(kSongIndent).Number(song.SongNr, kSongNrWidth).Left(song.Titel.View(), 32);
  b.Left(song.Interpret.View(), 30).Right(song.Dauer.View(), 5);
}

std::string PerformerListColumns() {
  return Built([](LineBuilder& b) {
    b.Right("Nr.", kNrWidth).Left("CD-Titel", 24).Right("Nr.", kSongNrWidth);
    b.Left("Titel", 26).Left("Interpret", 18);
  });
}

void PerformerListLine(const SongRecord& song, std::string_view cdTitel, std::string& line) {
  LineBuilder b(line);
  b.Right(song.CdNr.View(), kNrWidth).Left(cdTitel, 24).Number(song.SongNr, kSongNrWidth);
  b.Left(song.Titel.View(), 26).Left(song.Interpret.View(), 18);
}

}  // namespace kavelo
