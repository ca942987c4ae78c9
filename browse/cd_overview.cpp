#include "browse/cd_overview.h"

#include <memory>
#include <string>
#include <vector>

#include "browse/line_collection.h"
#include "browse/list_help_contexts.h"
#include "browse/list_lines.h"
#include "browse/overview_list_box.h"
#include "browse/record_line_viewer.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/shown_cd.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/run_modal.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

//   0 frame "Übersichts-Liste"   1 the header line
//   2..13 the list with its scroll bar on the right
//   15..16 "~O~k" and "Abbru~c~h"
const TRect kDialogBounds(0, 0, 77, 18);
const TRect kHeaderBounds(2, 1, 59, 2);
const TRect kScrollBarBounds(75, 2, 76, 14);
const TRect kListBounds(2, 2, 75, 14);
const TRect kOkBounds(40, 15, 50, 17);
const TRect kCancelBounds(52, 15, 64, 17);
// On a taller terminal the list grows to at most this many lines; the width stays.
constexpr int kMaxLines = 50;

// One walk of the CD table: the lines (or, for a large table, only their record numbers),
// and the line of the CD current on entry.
struct OverviewWalk {
  std::unique_ptr<TLineCollection> lines;  // null for a large table
  std::vector<int32_t> records;
  int32_t focus = 0;
};

OverviewWalk WalkCdTable(const std::string& entryNr) {
  OverviewWalk walk;
  const int32_t count = RecCount();
  const bool collect = count <= kMaxCollectionSize;
  if (collect) walk.lines = std::make_unique<TLineCollection>(count);
  walk.records.reserve(static_cast<std::size_t>(count));
  int32_t line = 0;
  GoTop();
  while (!dEOF()) {
    if (collect) walk.lines->Insert(CdOverviewLine(Buffers().Cd));
    walk.records.push_back(RecNo());
    if (Buffers().Cd.Nr.View() == entryNr) walk.focus = line;
    ++line;
    SKIP(1);
  }
  return walk;
}

}  // namespace

OverviewChoice ShowCdOverview() {
  const AreaScope cds(kCdArea);
  OverviewChoice choice;
  choice.entryRecNo = RecNo();
  // The walk, and the on-demand list while it draws, move the table: the record window and
  // the exit handler go on with the CD the user stands on.
  const ShownCdHold shown;
  const std::string entryNr(Buffers().Cd.Nr.View());
  OverviewWalk walk = WalkCdTable(entryNr);

  auto dialog = std::make_unique<TDialog>(kDialogBounds, "Übersichts-Liste"_cp, hcOverviewList);
  dialog->growLimit = {kDialogBounds.Width(),
                       kDialogBounds.Height() - kListBounds.Height() + kMaxLines};
  dialog->Insert(new TStaticText(kHeaderBounds, CdOverviewHeader()));
  auto* scrollBar = new TScrollBar(kScrollBarBounds);
  dialog->Insert(scrollBar);
  TListViewer* list = nullptr;
  if (walk.lines) {
    auto* box = new TOverviewListBox(kListBounds, scrollBar);
    box->NewList(walk.lines.get());
    list = box;
  } else {
    list = new TRecordLineViewer(kListBounds, scrollBar, walk.records);
  }
  list->options |= ofFramed;
  list->growMode = gfGrowHiY;
  dialog->Insert(list);
  for (TButton* button : {new TButton(kOkBounds, "~O~k", cmOK, bfDefault),
                          new TButton(kCancelBounds, "Abbru~c~h", cmCancel, bfNormal)}) {
    button->growMode = gfGrowLoY | gfGrowHiY;
    dialog->Insert(button);
  }
  list->FocusItemNum(walk.focus);
  list->Select();

  int focused = walk.focus;
  choice.ok = RunModal(std::move(dialog), Placement::kCentredAcross,
                       [&](TView&, uint16_t) { focused = list->Focused(); }) == cmOK;
  choice.chosen = choice.ok ? focused : walk.focus;
  if (choice.ok && !walk.records.empty()) {
    choice.chosenRecNo = walk.records[static_cast<std::size_t>(focused)];
  }
  // The on-demand list moved the table while drawing; the walk's end is where both leave it.
  if (!walk.lines) {
    GoBottom();
    SKIP(1);
  }
  return choice;
}

}  // namespace kavelo
