#pragma once
// Reads one cue sheet (one CD), as ripping programs write them, with libcue: TITLE and
// PERFORMER of the disc and of each track, REM DATE as the year; REM GENRE (which libcue does
// not keep) as the style. A track lasts from its INDEX 01 to the next track's INDEX 01 in the
// same file; the last track of a file lasts to the end of the audio file when its length can
// be read (audioFrames), otherwise its duration stays empty, and so does the CD's total,
// which is the sum of the songs' durations.
//
// Before libcue sees the text, a pass of our own checks what libcue lets through and names
// the line: a command that a cue sheet does not have, a file type or track mode that libcue
// does not know, a track number outside 1..99, a TRACK before any FILE line, more
// than 99 tracks, an INDEX time that is not mm:ss:ff (negative, or seconds or frames out of
// range), INDEX 01 times that do not increase within a file, a track without INDEX 01.
// The bytes are Latin-1 or UTF-8 (input_text.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "disc/import_cd.h"

namespace kavelo {

// The length in CD frames of the audio file named in a FILE line (name and type as written
// there), or nothing when it cannot be read.
using AudioFrames =
    std::function<std::optional<int64_t>(const std::string& file, const std::string& type)>;

// The CD of one cue sheet, or the error that stopped the reading.
ReadResult ReadCueSheet(std::string_view bytes, const AudioFrames& audioFrames);

}  // namespace kavelo
