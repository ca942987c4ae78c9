#pragma once
// Reads one CDDB entry in the xmcd format (one disc per file, as a freedb or gnudb archive
// holds them). libcddb reads such entries only out of its own cache folder (by genre and
// disc id), not from a file or a buffer, so this is our own reader of the format's rules:
//
//   - Lines beginning with "#" are comments. The comment "# Track frame offsets:" is followed
//     by one comment line per track holding the track's start in frames (75 a second, counted
//     from the start of the disc, lead-in included); "# Disc length: N seconds" gives the
//     disc's end. A track lasts from its offset to the next one, the last one to the disc's
//     end.
//   - Every other line is KEYWORD=value. A keyword given on several lines (a long value
//     split) has the values joined in order. In values, \n, \t and \\ stand for a line break,
//     a tab and a backslash (a line break and a tab become blanks here).
//   - DTITLE is "Artist / Title" (without " / " both are the same text); DYEAR the year;
//     DGENRE the style; TTITLEn (n from 0) the title of track n + 1, "Artist / Title" on
//     compilations, otherwise the disc's artist performs it. DISCID, EXTD, EXTTn and
//     PLAYORDER are read past.
//
// The bytes are Latin-1 or UTF-8 (input_text.h). Damage ends the reading with the line:
// no offsets, offsets that do not increase, more than 99 tracks, a disc length not past the
// last offset, a TTITLE beyond the tracks, a line that is neither comment nor KEYWORD=value.

#include <string_view>

#include "disc/import_cd.h"

namespace kavelo {

// The disc of one xmcd entry (one ImportCd), or the error that stopped the reading.
ReadResult ReadXmcd(std::string_view bytes);

}  // namespace kavelo
