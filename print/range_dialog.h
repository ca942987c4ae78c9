#pragma once
// The range of CD numbers a printed list covers: the dialog " Listen-Bereich " and the loop
// that asks until the range is in ascending order and both of its numbers exist.

#include <cstdint>

namespace kavelo {

// Shows the range dialog once with from and to (each right-aligned in 5 columns) and F1 on
// helpCtx. Unless cancelled, from and to become the typed texts converted with the engine's
// text-to-number conversion (no digits: 0); cancelled, both become 0.
void RangeDialog(int32_t& from, int32_t& to, uint16_t helpCtx);

// Asks for a range, starting from 1 and the last number (LastNumber), until from <= to and
// both exist (each missing one named in turn, VON first), or until one of them is 0, which
// the caller takes as cancelled. A backwards range gets "Nein! Nicht rückwärts!". Needs the
// CD table current with CDNR controlling and Lookup().ReturnRecNo set to its record; the table
// stays on that record.
void AskListRange(int32_t& from, int32_t& to, uint16_t helpCtx);

}  // namespace kavelo
