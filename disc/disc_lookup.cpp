/*
 * Turns the settings into a plan and asks the sources in its order. Each answer passes through one
 * lambda that gathers its problems and tells whether it has matches, which ends the search. A
 * source that fails therefore does not keep the next one from being asked.
 */
#include "disc/disc_lookup.h"

#include "disc/cddb_folder.h"
#include "disc/gnudb_lookup.h"
#include "disc/http_get.h"
#include "disc/musicbrainz_lookup.h"

namespace kavelo {

LookupPlan PlanOf(const UserSettings& settings, bool allowOnline, const std::string& cddbDir) {
  LookupPlan plan;
  plan.cddbDir = cddbDir.empty() ? settings.cddbDir : cddbDir;
  // allowOnline can only add a service; false leaves the user's own setting in force.
  plan.gnudb = allowOnline || settings.gnudb;
  plan.musicBrainz = allowOnline || settings.musicBrainz;
  plan.address = settings.address;
  plan.gnudbUrl = settings.gnudbUrl;
  plan.musicBrainzUrl = settings.musicBrainzUrl;
  plan.timeLimitSeconds = kOnlineTimeLimitSeconds;
  return plan;
}

DiscMatches LookUpDisc(const LookupPlan& plan, const DiscIds& ids, const DiscToc& toc) {
  DiscMatches all;
  auto take = [&all](DiscMatches found) {
    all.problems.insert(all.problems.end(), found.problems.begin(), found.problems.end());
    // Replacing loses nothing, as a further source is asked only while the matches are empty.
    all.matches = std::move(found.matches);
    return !all.matches.empty();
  };
  const int tracks = static_cast<int>(toc.offsets.size());
  if (take(LookUpCddbFolder(plan.cddbDir, ids.freedb, tracks))) return all;
  if (plan.gnudb &&
      take(LookUpGnudb(plan.gnudbUrl, plan.address, ids.freedb, toc, plan.timeLimitSeconds))) {
    return all;
  }
  if (plan.musicBrainz) {
    take(LookUpMusicBrainz(plan.musicBrainzUrl, plan.address, ids, toc, plan.timeLimitSeconds));
  }
  return all;
}

}  // namespace kavelo
