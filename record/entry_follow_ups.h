#pragma once
// The work the entry dialog hands on after it stored a CD: the songs of that CD. It is set to
// its routine at start; a test may put its own in its place.

#include <cstdint>
#include <functional>
#include <vector>

namespace kavelo {

// What the song dialog is told about the CD current in work area 1.
inline constexpr uint8_t kSongsOfNewCd = 1;
inline constexpr uint8_t kSongsOfChangedCd = 2;

struct EntryFollowUps {
  // The songs of the CD just stored (kSongsOfNewCd or kSongsOfChangedCd); returns the
  // record numbers of its stored songs. The CD table is current afterwards, on that CD.
  std::function<std::vector<int32_t>(uint8_t kind)> songs;
};

// The program's routine: the song dialog.
EntryFollowUps ProgramFollowUps();

// The follow-ups of the process (in RecordGlobals()), the program's routine until a test
// sets its own; ResetProgramState() puts the program's routine back.
EntryFollowUps& FollowUps();

}  // namespace kavelo
