/*
 * Formats records as fixed-width lines and supplies the headers above them. Column widths and
 * header fills depend on each other, so a change to one needs the other.
 */
#include "browse/list_lines.h"

#include <string_view>

#include "engine/text_routines.h"

namespace kavelo {

namespace {

constexpr char kColumnSeparator = '\xB3';
constexpr char kHeaderFill = '\xC4';

// The first width characters of text, filled with blanks to width.
std::string Column(std::string_view text, std::size_t width) {
  std::string column(text.substr(0, width));
  column.resize(width, ' ');
  return column;
}

// Shortens only; a line below the limit is not padded.
std::string Cut(std::string line) {
  if (line.size() > kListLineLength) line.resize(kListLineLength);
  return line;
}

}  // namespace

std::string CdOverviewLine(const CdRecord& cd) {
  return Cut(Column(cd.Nr.View(), 5) + kColumnSeparator + Column(cd.Titel.View(), 35) +
             kColumnSeparator + Column(cd.Interpret.View(), 30));
}

std::string SongListLine(const SongRecord& song) {
  return Cut(NumToStr(song.SongNr, 3) + kColumnSeparator + Column(song.Titel.View(), 32) +
             kColumnSeparator + Column(song.Interpret.View(), 28) + kColumnSeparator +
             Column(song.Dauer.View(), 5));
}

// The 13 characters before the fill and its 29 make 42, the 5 + 1 + 35 + 1 columns in front of the
// performer.
std::string CdOverviewHeader() {
  return " CDNr  Titel " + Replicate(kHeaderFill, 29) + " Interpret(en) ";
}

// Here 11 + 26 = 37 matches the 3 + 1 + 32 + 1 columns of SongListLine.
std::string SongListHeader() {
  return " Nr  Titel " + Replicate(kHeaderFill, 26) + " Interpret(en) " +
         Replicate(kHeaderFill, 14) + " Dauer ";
}

}  // namespace kavelo
