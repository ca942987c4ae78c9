#pragma once
// The "Übersichts-Liste": one line per visible CD of the CD table, in the order of its
// controlling index, from which the user picks one.
//
// Up to kMaxCollectionSize (16,380) CDs in the table, the lines are formatted once into a
// TLineCollection shown by a TOverviewListBox. A larger table would not fit a collection,
// nor its count the 16-bit capacity: there the walk keeps only the record numbers of the
// listed CDs, and a TRecordLineViewer draws the lines shown from the table through those
// numbers, so the list reaches every CD of a catalogue of any size. The walk is the same
// in both cases and the user sees the same list.

#include <cstdint>

namespace kavelo {

struct OverviewChoice {
  // The 0-based line: on Ok the focused line, on cancel the line of the CD that was current
  // on entry (the last line with its number; 0 when it is not in the list).
  int32_t chosen = 0;
  bool ok = false;
  // The record number of the CD of the focused line on Ok; 0 when the list is empty or the
  // dialog was cancelled.
  int32_t chosenRecNo = 0;
  // The record number of the CD the CD table stood on when the list was asked for.
  int32_t entryRecNo = 0;
};

// Shows the list of the CD table modally, from the CD the user looks at. Afterwards the CD
// table stands past its last record: the caller puts it where it belongs.
OverviewChoice ShowCdOverview();

}  // namespace kavelo
