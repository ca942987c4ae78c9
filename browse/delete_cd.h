#pragma once
// Deleting the current CD for good.

#include <string>

namespace kavelo {

// Asks "Bestätigung" naming the current CD's number and title; on "~J~a" removes the CD and
// all its songs from their tables (DeleteCdWithSongs: marked deleted, hidden from every walk and
// search until the reorganisation packs them), pools its number as PoolAdd allows, and makes the
// next CD in the current order current (the previous one when it was the last; the empty state when
// none is left). While another CD (shown or not) carries the same number, the songs stay, being
// that CD's too, and the number is not pooled. When the filter hides every CD left, the filter is
// switched off with a message and the first CD becomes current. Needs the CD table on a CD; the
// current work area is the same afterwards.
void DeleteCurrentCd();

// The question's text for the CD in the buffer.
std::string DeleteQuestion();

}  // namespace kavelo
