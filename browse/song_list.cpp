#include "browse/song_list.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "browse/go_if_record.h"
#include "browse/line_collection.h"
#include "browse/list_help_contexts.h"
#include "browse/list_lines.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/list_box.h"
#include "tv/run_modal.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

//   0 frame "Song-Liste"   1 the header line
//   2..13 the list with its scroll bar on the right
//   15 the CD's title, 15..16 "~O~k"
const TRect kDialogBounds(0, 0, 78, 18);
const TRect kHeaderBounds(2, 1, 74, 2);
const TRect kScrollBarBounds(75, 2, 76, 14);
const TRect kListBounds(2, 2, 75, 14);
const TRect kTitleBounds(2, 15, 42, 16);
const TRect kOkBounds(45, 15, 57, 17);
// On a taller terminal the list grows to at most this many lines; the width stays.
constexpr int kMaxLines = 50;

// The capacity a count gives a collection: the count as a 16-bit value, and never below 0.
int CapacityOf(int32_t count) {
  const auto asShort = static_cast<int16_t>(count);
  return asShort < 0 ? 0 : asShort;
}

}  // namespace

void ShowSongList(bool focusCurrentSong) {
  const std::string nr(Buffers().Cd.Nr.View());
  const std::string titel(Buffers().Cd.Titel.View());
  TLineCollection lines(CapacityOf(Buffers().Cd.AnzahlTitel));
  std::string focusTitle;
  int focus = 0;

  int32_t songOnEntry = 0;
  bool hasSongs = false;
  {
    const AreaScope songs(kSongArea);
    if (focusCurrentSong) focusTitle = std::string(Buffers().Song.Titel.View());
    songOnEntry = RecNo();
    // A song table without any record has no record to come back to: the list stays empty.
    hasSongs = RecCount() > 0;
    if (hasSongs) {
      GoTop();
      FIND(nr);
      int line = 0;
      while (Buffers().Song.CdNr.View() == nr && lines.Count() < kMaxCollectionSize) {
        lines.Insert(SongListLine(Buffers().Song));
        if (!focusTitle.empty() && Buffers().Song.Titel.View() == focusTitle) focus = line;
        ++line;
        SKIP(1);
      }
    }
  }

  std::unique_ptr<TDialog> dialog =
      std::make_unique<TDialog>(kDialogBounds, "Song-Liste", hcSongList);
  dialog->growLimit = {kDialogBounds.Width(),
                       kDialogBounds.Height() - kListBounds.Height() + kMaxLines};
  dialog->Insert(new TStaticText(kHeaderBounds, SongListHeader()));
  auto* scrollBar = new TScrollBar(kScrollBarBounds);
  dialog->Insert(scrollBar);
  auto* list = new TListBox(kListBounds, scrollBar);
  list->options |= ofFramed;
  list->growMode = gfGrowHiY;
  list->NewList(&lines);
  dialog->Insert(list);
  for (TView* below : std::initializer_list<TView*>{
           new TStaticText(kTitleBounds, titel), new TButton(kOkBounds, "~O~k", cmOK, bfDefault)}) {
    below->growMode = gfGrowLoY | gfGrowHiY;
    dialog->Insert(below);
  }
  list->FocusItemNum(focus);
  list->Select();
  RunModal(std::move(dialog), Placement::kCentredAcross);

  if (hasSongs) {
    const AreaScope songs(kSongArea);
    if (!GoIfRecord(songOnEntry)) {
      GoBottom();
      SKIP(1);
    }
  }
}

}  // namespace kavelo
