#include "browse/list_commands.h"

#include "browse/cd_overview.h"
#include "browse/go_if_record.h"
#include "browse/song_list.h"
#include "engine/navigation.h"

namespace kavelo {

void ShowCdTable() {
  const OverviewChoice choice = ShowCdOverview();
  if (!GoIfRecord(choice.ChosenRecNo > 0 ? choice.ChosenRecNo : choice.EntryRecNo)) GoTop();
}

void ShowSongs(bool afterSearch) {
  ShowSongList(afterSearch);
}

}  // namespace kavelo
