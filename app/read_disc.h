#pragma once
// "CD einlesen": the disc in the drive of the user's settings (platform/user_settings.h; an
// image works as well) read and looked up (disc/disc_lookup.h: the local CDDB folder first,
// the online services only where the settings allow them), then "Angaben bearbeiten" opened
// for a new CD as F5 opens it, filled in with the CD's title, performer, year, style, total
// duration and song count beside the proposed number, and the songs waiting for the song
// dialog. Nothing is stored before the user saves.
//
//   - Several matches: a list window ("Einträge zur CD") to pick one; Abbruch opens nothing.
//   - No match: a message (with the services that failed), then the dialog with the tracks'
//     durations only (and the disc's CD-TEXT, where it has some).
//   - No disc, or a disc that cannot be read: a message with the reason and the drive.
//   - Lines of the settings file that the program cannot take: a message first.

#include <cstdint>
#include <string>
#include <vector>

#include "disc/disc_match.h"
#include "record/cd_entry_dialog.h"

namespace kavelo {

// The proposal for the entry dialog of cd (UTF-8), its texts fitted to the form's widths in
// code page 437.
CdProposal ProposalOf(const ImportCd& cd);

// The index of the match the user picks in the list window, or -1 after Abbruch.
int PickMatch(const std::vector<DiscMatch>& matches);

// The command's routine, as described above.
void ReadDiscIntoEntryDialog();

}  // namespace kavelo
