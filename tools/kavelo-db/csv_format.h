#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, records ended by CR LF; a field
// holding a comma, a quote, CR or LF is enclosed in quotes, a quote inside doubled.
//
// The reader takes the decoded lines of a source (input_text.h: UTF-8, any line end) and
// puts together records whose quoted fields run over several lines (the line break is kept
// as LF). A quote that is never closed, or text between a closing quote and the next comma,
// ends the reading with the line where it happened.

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

CsvTable ParseCsv(const std::vector<std::string>& lines);

// Appends field, quoted where it must be.
void AppendCsvField(std::string* out, std::string_view field);

}  // namespace kavelo
