#pragma once
// The export of the open catalogue as CSV (catalogue_csv.h): the header row, then the rows of
// every CD in the order of its controlling index, each CD's songs in the order of theirs, the
// same bytes as CsvRowsOfCd gives for each CD of ForEachCd (catalogue_walk.h says which CDs
// and songs those are).
//
// It streams: the two indexes are walked side by side (IndexCursor), since both are ordered by
// the CD number first, so that the songs of the next CD follow where those of the last one
// ended; only a CD whose number is not above the last one's (a second CD of one number) looks
// its songs up from the root. The walk (this thread, the only one that uses the engine), the
// making of the rows and the writing run side by side in three threads that pass a few
// buffers of fixed size (hand_over.h), so the memory held is the same for any catalogue: no
// CD or song is kept past its row.

#include <cstddef>

#include "tools/kavelo-db/output_file.h"

namespace kavelo {

struct CsvExportCounts {
  std::size_t cds = 0;
  std::size_t songs = 0;
};

// Writes the header row and every CD's rows to out with separator (',' or ';'); the CDs and
// songs written. The work areas are not moved. Engine errors (a damaged index, a failed read)
// are raised.
CsvExportCounts WriteCatalogueCsv(OutputFile* out, char separator);

}  // namespace kavelo
