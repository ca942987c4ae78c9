#pragma once
// The three printed lists of the menu "~A~usgabe". Each asks what to print, prints it
// (RunPrint) and leaves both tables on the records and with the controlling indexes they had,
// and the current work area as it was; all the while the record window shows the CD the user stands
// on (ShownCdHold), also when the screen is drawn again during the print. Nothing is written to a
// table or an index file. With the Art filter on, the lists hold only the CDs it shows (the
// range's numbers must be among them).

#include <cstdint>

#include "print/list_sort.h"

namespace kavelo {

// The help contexts of the range dialog: those of the menu entries "~C~D-Liste" and
// "~S~ong-Liste".
inline constexpr uint16_t hcCdListRange = 1301;
inline constexpr uint16_t hcSongListRange = 1302;

// The CDs whose numbers lie in a range (AskListRange), in the order AskListSort gives (number,
// title or performer index), one line each. Needs a CD table that is not empty.
void PrintCdList();

// For each CD of a range, in number order, a line with the CD followed by its songs in song
// number order.
void PrintSongList();

// Every song whose performer contains the name AskPerformer accepts, by the rule of the
// engine's Search (a-z in either case, other characters exactly), with its CD's number and
// title, in CD and song number order. The question offers the name the performer search
// asked last; the list leaves that name as it is.
void PrintPerformerList();

// The printing behind the first two, once the range (and the order) is known: from and to
// exist, from <= to, sort is kSortByNumber, kSortByTitle or kSortByPerformer. Also what a
// benchmark calls. The tables stay as the entries leave them.
void PrintCdRange(int32_t from, int32_t to, uint16_t sort);
void PrintSongRange(int32_t from, int32_t to);

}  // namespace kavelo
