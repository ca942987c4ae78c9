/*
 * Runs the list windows inside an AreaScope on the CD table and, for the overview, puts the table
 * back on a record.
 */
#include "browse/list_commands.h"

#include "browse/cd_overview.h"
#include "browse/go_if_record.h"
#include "browse/song_list.h"
#include "engine/navigation.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"

namespace kavelo {

void ShowCdTable() {
  const AreaScope cds(kCdArea);
  const OverviewChoice choice = ShowCdOverview();
  // The overview leaves the table past its end. chosenRecNo is 0 after a cancel, so the entry
  // record is tried then, and the first CD if that is no record.
  if (!GoIfRecord(choice.chosenRecNo > 0 ? choice.chosenRecNo : choice.entryRecNo)) GoTop();
}

void ShowSongs(bool afterSearch) {
  const AreaScope cds(kCdArea);
  ShowSongList(afterSearch);
}

}  // namespace kavelo
