#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, records ended by CR LF; a field
// holding the separator, a quote, CR or LF is enclosed in quotes, a quote inside doubled.
// Spreadsheets write the same with a semicolon (German settings) or a tab as the separator,
// so the separator is a parameter: ',' , ';' or '\t'.
//
// The reader takes the decoded lines of a source (input_text.h: UTF-8, any line end) and
// puts together records whose quoted fields run over several lines (the line break is kept
// as LF). A quote that is never closed, or text between a closing quote and the next
// separator, ends the reading with the line where it happened.

#include <string>
#include <string_view>
#include <vector>

#include "disc/import_cd.h"

namespace kavelo {

struct CsvRecord {
  int line = 0;  // the line it begins on, counted from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRecord> records;
  bool ok = true;
  ReadError error;
};

// The separators a CSV file may use, the default first.
inline constexpr char kCsvSeparators[3] = {',', ';', '\t'};

// The records of lines one at a time, so that a large file is never held as records all at
// once: each line is given up as soon as it is read. Next fills *record with the next record
// and returns true; false at the end or at the first error (Ok() false, Error() with its
// line).
class CsvReader {
 public:
  CsvReader(std::vector<std::string> lines, char separator);
  bool Next(CsvRecord* record);
  bool Ok() const { return ok_; }
  const ReadError& Error() const { return error_; }

 private:
  bool Fail(int line, const char* message);
  // Gives up the current line and moves to the next.
  void Pass();

  std::vector<std::string> lines_;
  char separator_;
  std::size_t li_ = 0;
  bool ok_ = true;
  ReadError error_;
};

// Every record of lines (CsvReader), or the first error.
CsvTable ParseCsv(const std::vector<std::string>& lines, char separator);

// The separator of a file whose header row is headerLine: the one of kCsvSeparators that it
// holds most often outside quotes (a tie goes to the one listed first; none: ',').
char CsvSeparatorOf(std::string_view headerLine);

// Whether field must be quoted: it holds the separator, a quote, CR or LF.
bool CsvFieldNeedsQuotes(std::string_view field, char separator);

// Appends field, quoted where it must be.
void AppendCsvField(std::string* out, std::string_view field, char separator);

}  // namespace kavelo
