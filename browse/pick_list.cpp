/*
 * Copies the found lines into a collection, runs them in a modal dialog and turns the focused
 * index back into record numbers. Collection and lines are both counted from 0 in the same order,
 * so one index serves for both. The tables move only after the dialog has ended: first to the CD,
 * then, for a line of a song, to the song.
 */
#include "browse/pick_list.h"

#include <memory>

#include "browse/go_if_record.h"
#include "browse/line_collection.h"
#include "browse/overview_list_box.h"
#include "browse/song_list.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "store/catalog_tables.h"
#include "tv/button.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/run_modal.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

//   0 frame with the title   1 the header line
//   2..13 the list with its scroll bar on the right
//   15 the note of lines left out, 15..16 "~O~k" and "Abbru~c~h"
const TRect kDialogBounds(0, 0, 78, 18);
const TRect kHeaderBounds(2, 1, 74, 2);
const TRect kScrollBarBounds(75, 2, 76, 14);
const TRect kListBounds(2, 2, 75, 14);
const TRect kNoteBounds(2, 15, 40, 16);
const TRect kOkBounds(42, 15, 52, 17);
const TRect kCancelBounds(54, 15, 66, 17);

}  // namespace

bool ShowPickList(std::string_view title, uint16_t helpCtx, std::string_view header,
                  const std::vector<PickLine>& lines, std::size_t total) {
  const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(kMaxCollectionSize));
  TLineCollection collection(static_cast<int>(shown));
  for (std::size_t i = 0; i < shown; ++i) collection.Insert(lines[i].text);
  auto dialog = std::make_unique<TDialog>(kDialogBounds, title, helpCtx);
  dialog->Insert(new TStaticText(kHeaderBounds, header));
  auto* scrollBar = new TScrollBar(kScrollBarBounds);
  dialog->Insert(scrollBar);
  auto* list = new TOverviewListBox(kListBounds, scrollBar);
  list->options |= ofFramed;
  list->NewList(&collection);
  dialog->Insert(list);
  // total may exceed what lines holds as well as the collection's limit; with 100 lines shown and
  // a total of 250 the note reads "Die ersten 100 von 250 Zeilen".
  if (total > shown) {
    dialog->Insert(new TStaticText(kNoteBounds, "Die ersten " + std::to_string(shown) + " von " +
                                                    std::to_string(total) + " Zeilen"));
  }
  dialog->Insert(new TButton(kOkBounds, "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(kCancelBounds, "Abbru~c~h", cmCancel, bfNormal));
  list->FocusItemNum(0);
  list->Select();
  int focused = 0;
  // The dialog is moved into RunModal, so the callback copies the focused index out and list is
  // not used afterwards. Ok on an empty list counts as a cancel.
  const bool ok = RunModal(std::move(dialog), Placement::kCentredAcross,
                           [&](TView&, uint16_t) { focused = list->Focused(); }) == cmOK &&
                  shown > 0;
  const std::size_t chosen = static_cast<std::size_t>(focused);
  if (CurrentArea() != kCdArea) Select(kCdArea);
  if (!ok || chosen >= shown) return false;
  const PickLine& line = lines[chosen];
  if (!GoIfRecord(line.cdRecNo)) return false;
  if (line.songRecNo > 0) {
    // ShowSongList(true) takes the song to focus from work area 2 and the CD from the current
    // buffers, so both tables are positioned first. If the song's record cannot be reached, the CD
    // stays current and the result is still true.
    Select(kSongArea);
    const bool onSong = GoIfRecord(line.songRecNo);
    Select(kCdArea);
    if (onSong) ShowSongList(true);
  }
  return true;
}

}  // namespace kavelo
