/*
 * Binds the song dialog as the default follow-up and hands out the set kept in RecordGlobals(), so
 * replacing its member redirects later calls.
 */
#include "record/entry_follow_ups.h"

#include "record/record_state.h"
#include "record/song_dialog.h"

namespace kavelo {

EntryFollowUps ProgramFollowUps() {
  EntryFollowUps followUps;
  followUps.songs = RunSongDialog;
  return followUps;
}

EntryFollowUps& FollowUps() {
  return RecordGlobals().followUps;
}

}  // namespace kavelo
