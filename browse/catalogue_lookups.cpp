/*
 * Runs three lookups over the catalogue, each limited to the CDs that Lists().FilterArt lets
 * through, and shows the result in a modal window. The doubles and the title matches become
 * PickLines, a text with its record numbers, for ShowPickList. The statistics become plain lines
 * in a list box built here. The two longer passes report their steps to a LateProgress that is
 * gone before a message or window opens.
 */
#include "browse/catalogue_lookups.h"

#include <memory>
#include <string>
#include <vector>

#include "browse/late_progress.h"
#include "browse/line_collection.h"
#include "browse/list_help_contexts.h"
#include "browse/list_lines.h"
#include "browse/lists_state.h"
#include "browse/pick_list.h"
#include "browse/text_query.h"
#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "store/catalogue_statistics.h"
#include "store/double_cds.h"
#include "store/title_matches.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/list_box.h"
#include "tv/run_modal.h"
#include "tv/scroll_bar.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

constexpr char kColumnSeparator = '\xB3';
constexpr char kHeaderFill = '\xC4';
constexpr int kMostTyped = 32;  // a song title's width

// Cuts or pads to exactly width characters, so that the separators stand below one another: "abc"
// at width 5 becomes "abc" and two blanks.
std::string Column(std::string_view text, std::size_t width) {
  std::string column(text.substr(0, width));
  column.resize(width, ' ');
  return column;
}

// "Statistik":
//   0 frame   1..18 the lines with their scroll bar on the right   19..20 "~O~k"
// (22 rows: the whole desktop of an 80x24 terminal)
const TRect kStatisticsBounds(0, 0, 78, 22);
const TRect kStatisticsScrollBar(75, 1, 76, 19);
const TRect kStatisticsList(2, 1, 75, 19);
const TRect kStatisticsOk(33, 19, 45, 21);
// One less than the list's 75 - 2 = 73 columns.
constexpr std::size_t kStatisticsWidth = 72;

}  // namespace

void ShowDoubleCds() {
  std::vector<PickLine> lines;
  // The sets are flattened in order, which keeps the doubles of one CD next to each other.
  for (const std::vector<StoredCd>& set : DoubleCdSets(Lists().FilterArt)) {
    for (const StoredCd& cd : set) {
      // The widths 5, 35 and 30 are those of CdOverviewLine, so that CdOverviewHeader fits above
      // these lines too. The 0 stands where a title match has its song's record number.
      lines.push_back({Column(cd.nr, 5) + kColumnSeparator + Column(RTrim(cd.titel), 35) +
                           kColumnSeparator + Column(RTrim(cd.interpret), 30),
                       cd.recNo, 0});
    }
  }
  if (lines.empty()) {
    ShowInformation("Keine doppelten CDs gefunden.");
    return;
  }
  ShowPickList("Doppelte CDs", hcDoubleCdList, CdOverviewHeader(), lines, lines.size());
}

void FindInTitles() {
  std::string text;
  const TextQuery query{
      "Titel enthält"_cp,         hcTitleMatchList, "Geben Sie bitte einen Teil des Titels ein:",
      "(CD-Titel und Songtitel)", "Text: ",         kMostTyped};
  if (!AskText(query, text)) return;
  // Blanks alone count as no text; otherwise the search gets the text as typed, with its outer
  // blanks.
  if (RTrim(text).empty()) {
    ShowInformation("Kein Suchtext eingegeben.");
    return;
  }
  std::vector<TitleMatch> matches;
  {
    // The enclosing block ends the progress window, if one appeared, before the message or the
    // list is shown.
    LateProgress progress("Titel enthält"_cp, TicksOfCatalogue(kTitleMatchTickRecords));
    matches = FindTitlesContaining(text, Lists().FilterArt, [&] { progress.Step(); });
  }
  if (matches.empty()) {
    ShowInformation("Kein Titel enthält\r\""_cp + LTrim(RTrim(text)) + "\".");
    return;
  }
  std::vector<PickLine> lines;
  lines.reserve(matches.size());
  for (const TitleMatch& m : matches) {
    lines.push_back({Column(m.nr, 5) + kColumnSeparator + Column(m.cdTitel, 34) + kColumnSeparator +
                         Column(m.songTitel, 32),
                     m.cdRecNo, m.songRecNo});
  }
  // The 16 characters before the fill and its 25 make 41, the same as the 5 + 1 + 34 + 1 columns
  // in front of the song title.
  const std::string header =
      " CDNr  CD-Titel " + Replicate(kHeaderFill, 25) + " Songtitel " + Replicate(kHeaderFill, 20);
  ShowPickList("Titel enthält"_cp, hcTitleMatchList, header, lines, matches.size());
}

void ShowStatistics() {
  CatalogueStatistics statistics;
  {
    LateProgress progress("Statistik", TicksOfCatalogue(kStatisticsTickRecords));
    statistics = ComputeStatistics(Lists().FilterArt, [&] { progress.Step(); });
  }
  std::vector<std::string> texts = StatisticsLines(statistics, kStatisticsWidth);
  // Put in before the collection is made, so that its size counts this line as well.
  if (!Lists().FilterArt.empty()) texts.insert(texts.begin(), "Filter: Art " + Lists().FilterArt);
  // The list box is handed the address of this local collection, so it has to live until RunModal
  // has returned.
  TLineCollection lines(static_cast<int>(texts.size()));
  for (const std::string& line : texts) lines.Insert(line);
  auto dialog = std::make_unique<TDialog>(kStatisticsBounds, "Statistik", hcStatisticsWindow);
  auto* scrollBar = new TScrollBar(kStatisticsScrollBar);
  dialog->Insert(scrollBar);
  auto* list = new TListBox(kStatisticsList, scrollBar);
  list->NewList(&lines);
  dialog->Insert(list);
  dialog->Insert(new TButton(kStatisticsOk, "~O~k", cmOK, bfDefault));
  // Puts the focus on the list instead of the button inserted after it.
  list->Select();
  RunModal(std::move(dialog), Placement::kCentredAcross);
}

}  // namespace kavelo
