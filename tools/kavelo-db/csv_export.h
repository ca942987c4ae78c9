#pragma once
// The export of the open catalogue as CSV (catalogue_csv.h): the header row, then the rows of
// every CD in the order of its controlling index, each CD's songs in the order of theirs, the
// same bytes as CsvRowsOfCd gives for each CD of ForEachCd (catalogue_walk.h says which CDs
// and songs those are).
//
// It streams: the records come from WalkCatalogueRecords (record_walk.h). The walk (this thread,
// the only one that uses the engine), the making of the rows and the writing run side by side in
// three threads that pass a few buffers of fixed size (hand_over.h), so the memory held is the same
// for any catalogue: no CD or song is kept past its row.

#include <cstddef>

#include "tools/kavelo-db/output_file.h"
#include "tools/kavelo-db/record_walk.h"

namespace kavelo {

using CsvExportCounts = CatalogueCounts;

// Writes the header row and every CD's rows to out with separator (',' or ';'); the CDs and
// songs written. The work areas are not moved. Engine errors (a damaged index, a failed read)
// are raised.
CsvExportCounts WriteCatalogueCsv(OutputFile* out, char separator);

}  // namespace kavelo
