#pragma once
// Looks a disc up, stopping at the first source that knows it: the local CDDB folder, then
// gnudb, then MusicBrainz, the online ones only where the user allows them (the setting
// "online" of the user's settings file, or --online of kavelo-db). The problems of every
// source asked are kept, so that a failed service is reported even when another knew the disc.

#include <string>

#include "disc/disc_id.h"
#include "disc/disc_match.h"
#include "platform/user_settings.h"

namespace kavelo {

struct LookupPlan {
  std::string cddbDir;  // empty: no local folder
  bool gnudb = false;
  bool musicBrainz = false;
  std::string address;
  std::string gnudbUrl;
  std::string musicBrainzUrl;
  int timeLimitSeconds = 10;
};

// The plan of the settings; allowOnline switches both services on, a non-empty cddbDir
// stands for the settings' folder.
LookupPlan PlanOf(const UserSettings& settings, bool allowOnline, const std::string& cddbDir);

// The matches of the first source that has any, and the problems of the sources asked.
DiscMatches LookUpDisc(const LookupPlan& plan, const DiscIds& ids, const DiscToc& toc);

}  // namespace kavelo
