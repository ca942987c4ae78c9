#include "lists/print_lines.h"

#include "engine/text_routines.h"

namespace kavelo {

namespace {

constexpr int kNrWidth = 5;
constexpr int kSongNrWidth = 3;
constexpr int kSongIndent = 6;

// text cut to width and blank-padded to it (left-aligned).
std::string Left(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// text without its blanks, right-aligned in width (cut on the left when longer).
std::string Right(std::string_view text, int width) {
  std::string t = LTrim(RTrim(text));
  if (static_cast<int>(t.size()) > width) t.erase(0, t.size() - static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

// The columns joined by one blank.
std::string Join(std::initializer_list<std::string> columns) {
  std::string line;
  for (const std::string& c : columns) {
    if (!line.empty()) line += ' ';
    line += c;
  }
  return line;
}

}  // namespace

std::string CdListColumns() {
  return Join({Right("Nr.", kNrWidth), Left("Titel", 30), Left("Interpret", 22), Left("Jahr", 4),
               Left("Art", 3), Right("Dauer", 7), Right("Anz", 3)});
}

std::string CdListLine(const CdRecord& cd) {
  return Join({Right(cd.Nr.View(), kNrWidth), Left(cd.Titel.View(), 30),
               Left(cd.Interpret.View(), 22), Left(cd.Jahr.View(), 4), Left(cd.Art.View(), 3),
               Right(cd.Dauer.View(), 7), NumToStr(cd.AnzahlTitel, 3)});
}

std::string SongListColumns() {
  return Join(
      {Right("Nr.", kNrWidth), Left("Titel", 36), Left("Interpret", 30), Right("Dauer", 5)});
}

std::string SongListCdLine(const CdRecord& cd) {
  return Join(
      {Right(cd.Nr.View(), kNrWidth), Left(cd.Titel.View(), 36), Left(cd.Interpret.View(), 30)});
}

std::string SongListSongLine(const SongRecord& song) {
  return std::string(kSongIndent, ' ') +
         Join({NumToStr(song.SongNr, kSongNrWidth), Left(song.Titel.View(), 32),
               Left(song.Interpret.View(), 30), Right(song.Dauer.View(), 5)});
}

std::string PerformerListColumns() {
  return Join({Right("Nr.", kNrWidth), Left("CD-Titel", 24), Right("Nr.", kSongNrWidth),
               Left("Titel", 26), Left("Interpret", 18)});
}

std::string PerformerListLine(const SongRecord& song, std::string_view cdTitel) {
  return Join({Right(song.CdNr.View(), kNrWidth), Left(cdTitel, 24),
               NumToStr(song.SongNr, kSongNrWidth), Left(song.Titel.View(), 26),
               Left(song.Interpret.View(), 18)});
}

}  // namespace kavelo
