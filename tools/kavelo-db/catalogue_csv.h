#pragma once
// The catalogue as CSV (csv_format.h), one row per song with its CD's fields, UTF-8, a
// header row of German column names:
//
//   Nummer, CD-Titel, Interpret(en), Dauer ges., Erscheinungsjahr, Art, Anzahl Titel, Stil,
//   Sonst., Titel-Nr., Titel, Titel-Interpret, Titel-Dauer
//
// A cell that a spreadsheet would take for a formula is written with an apostrophe in front
// and read back without it (csv_formula_guard.h).
//
// A CD without songs is one row whose song columns are empty. The separator is ',' or, for
// spreadsheets set up for German, ';'.
//
// Reading back, the separator is the one the header row uses (',', ';' or tab), and the
// columns are found by their names in it, German as above or English (Number, Title, Artist,
// Duration, Year, Kind, Tracks, Style, Notes, Track No., Track Title, Track Artist, Track
// Duration), in any case and any order; a missing one is empty. The rows of
// one CD are grouped by its number, or by its title where the number is empty, in the order
// the CDs first appear. A row with more fields than the header, a header name that is not
// one of the columns, or a Titel-Nr. that is no number from 1 to 999 ends the reading with
// its line. A song without a performer gets the CD's, and an empty Dauer ges. the sum of the
// songs' durations when every song has one.

#include <string>
#include <string_view>
#include <vector>

#include "disc/import_cd.h"
#include "disc/input_text.h"

namespace kavelo {

// The header row, CR LF included.
std::string CsvHeaderRow(char separator = ',');

// The rows of one CD (UTF-8 texts), CR LF after each.
std::string CsvRowsOfCd(const ImportCd& cd, char separator = ',');

// The CDs of a CSV source (bytes as read, input_text.h's character set rule).
ReadResult ReadCatalogueCsv(std::string_view bytes);
// The same for a source decoded already, whose lines are given up as they are read.
ReadResult ReadDecodedCsv(InputText text);

}  // namespace kavelo
