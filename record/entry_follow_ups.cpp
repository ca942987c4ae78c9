#include "record/entry_follow_ups.h"

#include "record/song_dialog.h"
#include "store/cd_records.h"

namespace kavelo {

namespace {

EntryFollowUps ProgramFollowUps() {
  EntryFollowUps followUps;
  followUps.songs = RunSongDialog;
  followUps.renumber = RenumberSongs;
  followUps.makeRoom = [](const RoomRequest& request) { MakeRoom(request); };
  return followUps;
}

EntryFollowUps gFollowUps = ProgramFollowUps();

}  // namespace

EntryFollowUps& FollowUps() {
  return gFollowUps;
}

void ResetFollowUps() {
  gFollowUps = ProgramFollowUps();
}

}  // namespace kavelo
