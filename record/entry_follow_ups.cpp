#include "record/entry_follow_ups.h"

#include "record/record_state.h"
#include "record/song_dialog.h"
#include "store/cd_records.h"

namespace kavelo {

EntryFollowUps ProgramFollowUps() {
  EntryFollowUps followUps;
  followUps.songs = RunSongDialog;
  followUps.renumber = RenumberSongs;
  followUps.makeRoom = [](const RoomRequest& request) { MakeRoom(request); };
  return followUps;
}

EntryFollowUps& FollowUps() {
  return RecordGlobals().followUps;
}

}  // namespace kavelo
