#pragma once
// Moving through the table of the current area. With a controlling index the order is the
// index's; otherwise record order. Records that are hidden (deletion mark while deleted
// records are hidden, or a filter condition that fails) are passed over. After every move the
// record buffer holds the current record (the blank record past the end) and every open
// index has captured its saved key.

#include <cstdint>
#include <string>

namespace kavelo {

// To the first / last visible record; with none, to the end (dEOF and dBOF both set).
void GoTop();
void GoBottom();
// count visible records forwards (> 0) or backwards (< 0); 0 reads the current record again.
// Past the last: the end position, RecNo() = RecCount() + 1, blank buffer, dEOF. Before the
// first: dBOF, on the first visible record.
void SKIP(int32_t count = 1);
// To record recNo, hidden or not. Outside 1..RecCount() (or an empty table) the engine error
// "Ungültige Datensatznr. = " recNo " in " alias " [GO]".
void GO(int32_t recNo);

int32_t RecNo();
int32_t RecCount();
bool dEOF();
bool dBOF();
// The date of the last update in the date format (German: DD.MM.YY).
std::string LUpdate();

}  // namespace kavelo
