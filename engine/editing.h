#pragma once
// Changing the table of the current area through its record buffer. Every write updates the
// date of last update; with write-through the header and the open indexes are written and the
// file flushed at once. The buffer is mapped back from what was written, so its texts hold
// their full width afterwards.

namespace kavelo {

// Writes the buffer (deletion flag included) to the current record; every open index
// follows. At the end position: the engine error kErrRecordNumber.
void REPLACE();
// Writes the buffer as a new last record, which becomes current; every open index follows.
void Append();
// Makes the buffer the blank record (the file is not touched).
void ClearRecord();
// Marks the current record deleted (file and buffer). At the end position: kErrRecordNumber.
void DeleteRec();
// Removes every marked record from the file, rebuilds the open indexes and goes to the top.
// Esc during the run asks whether to stop; stopping keeps the records not yet examined.
void Pack();

}  // namespace kavelo
