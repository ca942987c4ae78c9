#pragma once
// The filter of the CD table on one kind of sound carrier (the field Art). While it is on,
// navigation, the scroll position and the CD table show only CDs of that kind. Both
// commands work on the CD table and leave the current work area as it was.

#include <string>

namespace kavelo {

// Asks one Art letter. A letter that some CD has (compared in upper case): the engine's
// filter of work area 1 shows only CDs of that kind, and the first such CD becomes current.
// No CD of that kind: a message, no filter (also none that was on), the CD stays. Not a letter: a
// message. Cancel: nothing.
void SwitchArtFilterOn();

// Removes the filter; the current CD stays.
void SwitchArtFilterOff();

bool ArtFilterOn();

// The kind a typed text names: the letter A-Z (a-z in upper case) of a one-letter text,
// else empty.
std::string ArtOfText(const std::string& text);

}  // namespace kavelo
