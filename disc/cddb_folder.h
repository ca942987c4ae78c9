#pragma once
// The local CDDB folder: entries in the xmcd format (disc/xmcd_reader.h) named by their CDDB
// disc ID, either in the folder itself (as abcde keeps ~/.cddb) or in one subfolder per
// category (rock/b60d770f, as KDE keeps it and the freedb and gnudb archives are laid out).
// An entry matches when it has as many tracks as the disc: a CDDB ID belongs to more than one
// disc now and then.

#include <string>

#include "disc/disc_match.h"

namespace kavelo {

// The entries for the disc with CDDB ID freedbId and trackCount tracks in folder; a
// damaged entry is named in problems and left out. A missing folder knows nothing.
DiscMatches LookUpCddbFolder(const std::string& folder, const std::string& freedbId,
                             int trackCount);

}  // namespace kavelo
