#pragma once
// The export of the open catalogue as one HTML page (html_page.h), in memory that does not
// grow with the catalogue: the CDs of ForEachCd (catalogue_walk.h), as WalkCatalogueRecords
// (record_walk.h) reads them, are walked twice, one CD with its songs held at a time.
//
// The first walk makes the entries of the table of contents (each CD under its performer and
// under each other performer of its songs, once per performer's sort key) and keeps them in
// an unnamed temporary file, one slot of fixed size each. Their sort keys (the performer's
// sort key, then the CD's place in the walk) are then sorted by the engine's PairSorter
// within sortMemory bytes, spilling to its work file (in the temporary folder under the
// engine's read-only switch), and the contents are written from the sorted keys, each
// entry's texts read back from its slot. The second walk writes the CDs' sections, one CD
// at a time.

#include <cstddef>

#include "tools/kavelo-db/csv_export.h"
#include "tools/kavelo-db/output_file.h"

namespace kavelo {

// The sort memory of an export: the 270,000 entries of 80,000 CDs make 45 runs, merged in one
// pass; more memory does not lower the peak, which the walks set.
inline constexpr std::size_t kHtmlSortMemory = 512u << 10;

// Writes the whole page to out; the CDs and songs written. The work areas are not moved. Engine
// errors (a failed read, a sort that cannot write its work file) are raised, and so is the failure
// of the temporary file (as the sort's error).
CsvExportCounts WriteCatalogueHtml(OutputFile* out, std::size_t sortMemory = kHtmlSortMemory);

}  // namespace kavelo
