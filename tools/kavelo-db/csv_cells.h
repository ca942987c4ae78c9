#pragma once
// The cells of the catalogue CSV (catalogue_csv.h) written straight into an output buffer, for
// the export, which writes a million of them: a cell is the text with an apostrophe in front
// where csv_formula_guard.h asks for one, quoted where csv_format.h asks (the apostrophe inside
// the quotes), which is what AppendCsvField(GuardedCell(text)) gives.
//
// A field of a table record is written as the walks of the catalogue read it: the code page
// 437 text without its leading and trailing blanks, in UTF-8, control bytes as the glyphs a DOS
// screen shows for them (Cp437ToUtf8 without keepControls). The common field, printable ASCII
// without a quote or the separator, is copied as it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavelo {

class CsvCells {
 public:
  // The most bytes a cell of text of n bytes takes: every byte a doubled quote, the
  // apostrophe and the two quotes.
  static constexpr std::size_t Room(std::size_t n) { return 2 * n + 3; }
  // The same for a table field n bytes wide (a code page 437 byte takes up to 3 in UTF-8).
  static constexpr std::size_t FieldRoom(std::size_t n) { return Room(3 * n); }

  explicit CsvCells(char separator);

  char Separator() const { return separator_; }
  // Writes text (its bytes as they are) as a cell at out (Room(text.size()) bytes); returns
  // the end of what was written.
  char* Text(char* out, std::string_view text) const;
  // Writes the table field cp437 (at most 255 bytes, as a field is) as a cell at out
  // (FieldRoom(cp437.size()) bytes).
  char* Field(char* out, std::string_view cp437) const;

 private:
  // Writes text, which needs the guard or quotes.
  char* Marked(char* out, std::string_view text) const;

  // What a byte of a field asks for.
  enum Kind : uint8_t { kConvert, kPlain, kQuoting };

  char separator_;
  uint64_t separators_;              // the separator in every byte
  std::array<uint8_t, 256> kind_{};  // kConvert unless set
  // The first bytes of a field that may need the formula guard (the apostrophe and the
  // printable formula characters).
  std::array<bool, 256> mayStartFormula_{};
};

}  // namespace kavelo
