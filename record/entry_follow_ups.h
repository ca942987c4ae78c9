#pragma once
// The work the entry dialog hands on after it stored a CD: the songs of that CD, the songs
// following a renumbered CD, and making room when a number was taken twice. Each is set to
// its routine at start; a test may put its own in their place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/make_room.h"

namespace kavelo {

// What the song dialog is told about the CD current in work area 1.
inline constexpr uint8_t kSongsOfNewCd = 1;
inline constexpr uint8_t kSongsOfChangedCd = 2;

struct EntryFollowUps {
  // The songs of the CD just stored (kSongsOfNewCd or kSongsOfChangedCd); returns the
  // record numbers of its stored songs. The CD table is current afterwards, on that CD.
  std::function<std::vector<int32_t>(uint8_t kind)> songs;
  // Every song of oldNr gets newNr.
  std::function<void(const std::string& oldNr, const std::string& newNr)> renumber;
  // Moves the CDs that had the number out of the way (store/make_room.h).
  std::function<void(const RoomRequest& request)> makeRoom;
};

// The follow-ups of the process, set to the program's routines.
EntryFollowUps& FollowUps();
// Back to the program's routines (for tests).
void ResetFollowUps();

}  // namespace kavelo
