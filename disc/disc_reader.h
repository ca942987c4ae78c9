#pragma once
// Reads an audio CD with libcdio (in the module of media_calls.h; without it, the reading
// fails with the module's message): from a drive, or from a disc image (a cue sheet with the
// BIN file its FILE line names; cue_image.h shows libcdio that file when its name is not the
// cue sheet's own). The table of contents gives the tracks (audio tracks only) and their durations,
// from each track's start to the next one's (the last one to the lead-out); CD-TEXT, where
// the disc has it, the titles and performers of the disc and of each track. For a cue
// image libcdio takes the cue sheet's TITLE and PERFORMER lines as the disc's CD-TEXT (and
// would read a CDTEXTFILE's binary packs; one that is missing makes the image unreadable).
//
// libcdio hands CD-TEXT out as UTF-8 converted from the disc's character set (Latin-1 for a
// cue sheet's text, whatever its bytes were): a text whose characters all lie below U+0100 is
// taken back to those bytes and read by the import's character set rule (input_text.h), so a
// cue sheet written in UTF-8 keeps its umlauts.
//
// A disc without CD-TEXT gets the song titles "Titel 1", "Titel 2", ... and the CD title
// "Unbekannte CD".
//
// Beside the CD, the table of contents of its audio tracks (for the disc IDs) and the media
// catalogue number (the barcode, a cue sheet's CATALOG line) where the disc has one. The
// audio of an enhanced CD ends 11400 frames before its data session starts, as the disc
// databases reckon it.

#include <string>

#include "disc/disc_id.h"
#include "disc/import_cd.h"

namespace kavelo {

struct DiscRead {
  ReadResult read;  // the one CD of the disc, or why it could not be read
  DiscToc toc;
  std::string mcn;      // 13 digits, or empty
  bool cdText = false;  // the disc's title came from CD-TEXT (not "Unbekannte CD")
};

// The disc in device (a drive or an image; empty: the system's default drive).
DiscRead ReadDisc(const std::string& device);

}  // namespace kavelo
