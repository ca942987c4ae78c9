#pragma once
// The reorganisation: the CD table and the song table rewritten in the order of their number
// index (slot 1), so that afterwards their record numbers follow the number order, and the
// index files of all three tables built afresh. Records marked as deleted are left out of the
// copies, as Pack leaves them out.
//
// Each of the two tables is replaced in four steps:
//   1. every record that the deletion mark does not hide, whatever filter the area has, is
//      copied in number order into the sorted copy beside the table (CDTSORT.DBF, CDSORT.DBF,
//      written by SortedCopy; a copy left by an interrupted run is overwritten, one that
//      fails half-way is removed);
//   2. the table is closed and its index files are removed;
//   3. the sorted copy is renamed over the table in one step (flushed before, folder after);
//   4. the table is opened as at start, which builds its index files from the new file.
// So whenever the run ends, the table's name holds the old or the new file, complete, and
// each index file present was built from the file the name holds; a start builds the missing
// ones. The free-number table keeps its file; its index file is built afresh the same way.
// The catalogue's journal (cd_journal.h) holds the run while it lasts, so that a stop between
// the two tables makes the next start reorganise again.

namespace kavelo {

// With fewer than two records in the CD table and no song marked deleted: nothing, false.
// Otherwise the reorganisation behind the engine's activity indicator, then true: the CD table is
// in number order (slot 1 controlling), on its first visible record, and the current area is the
// one current before; the filters the CD and song areas had are set again. Needs the three tables
// open as after start. Engine errors (full disk, a failed rename) are raised as they happen; the
// tables on disk stay complete.
bool Reorganise();

}  // namespace kavelo
