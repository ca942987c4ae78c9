/*
 * Reads the audio disc in the drive, looks it up and opens the entry dialog with the result as a
 * proposal. ReadDiscIntoEntryDialog drives the whole path: one match is taken as it is, several go
 * through PickMatch, and none leaves the disc's own data. Whichever CD results passes through
 * ProposalOf, which fits its texts to the field widths. Failures end in a message without an entry
 * dialog.
 */
#include "app/read_disc.h"

#include <memory>

#include "app/help_contexts.h"
#include "browse/overview_list_box.h"
#include "disc/cp437_fit.h"
#include "disc/disc_lookup.h"
#include "disc/disc_reader.h"
#include "disc/media_calls.h"
#include "platform/cp437.h"
#include "platform/user_settings.h"
#include "store/catalogue_progress.h"
#include "tv/button.h"
#include "tv/message_box.h"
#include "tv/run_modal.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/string_collection.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

//   0 frame "Einträge zur CD"   1 the question
//   2..11 the list with its scroll bar on the right
//   13..14 "~O~k" and "Abbru~c~h"
const TRect kPickBounds(0, 3, 76, 19);
const TRect kQuestionBounds(2, 1, 72, 2);
// Right and bottom edges are exclusive: the bar occupies column 73, where the list ends, and both
// cover rows 2 to 11. Change the two rectangles together.
const TRect kScrollBarBounds(73, 2, 74, 12);
const TRect kListBounds(2, 2, 73, 12);
const TRect kOkBounds(22, 13, 34, 15);
const TRect kCancelBounds(40, 13, 54, 15);
// The messages: wider than MessageBox's, for a reason and a path.
const TRect kMessageBounds(8, 5, 72, 17);

constexpr std::size_t kTitelWidth = 40;
constexpr std::size_t kInterpretWidth = 30;
constexpr std::size_t kDauerWidth = 7;
constexpr std::size_t kJahrWidth = 4;
constexpr std::size_t kStilWidth = 20;
constexpr std::size_t kSongTitelWidth = 32;
constexpr std::size_t kSongInterpretWidth = 30;
constexpr std::size_t kSongDauerWidth = 5;
constexpr std::size_t kProblemsShown = 3;
// A message line beginning with it is centred.
const std::string kCentre = "\x03";

// The notes FitField gathers go no further than this call; only the fitted text is used.
std::string Fit(const std::string& utf8, std::size_t width) {
  FitNotes notes;
  return FitField(utf8, width, "", &notes);
}

void Say(const std::string& utf8, uint16_t kind) {
  MessageBoxRect(kMessageBounds, Utf8ToCp437(utf8), kind | mfOKButton);
}

std::string DriveName(const UserSettings& settings) {
  return settings.drive.empty() ? std::string("das Standardlaufwerk")
                                : "\"" + settings.drive + "\"";
}

// The disc's own CD when no source knows it: its durations, and CD-TEXT where it has some.
ImportCd TracksOnly(const DiscRead& disc) {
  // Works on a copy, so the disc read stays unchanged. Needs a successful read with at least one
  // CD in it.
  ImportCd cd = disc.read.cds.front();
  // Without CD-TEXT the titles are emptied for the user to type in; the songs themselves stay, and
  // with them their number and durations.
  if (!disc.cdText) {
    cd.titel.clear();
    for (ImportSong& song : cd.songs) song.titel.clear();
  }
  return cd;
}

std::string NoMatchText(const DiscMatches& found) {
  // Centring holds for one line, so each line after a \r repeats the mark. The problem lines below
  // go without it.
  std::string text = kCentre + "Diese CD ist in keiner Quelle verzeichnet.\r" + kCentre +
                     "Bitte CD-Titel, Interpret und Songtitel eingeben.";
  // At most kProblemsShown lines are added, so five problems show the first three and the box does
  // not overflow with them.
  for (std::size_t i = 0; i < found.problems.size() && i < kProblemsShown; ++i) {
    text += "\r" + found.problems[i];
  }
  return text;
}

}  // namespace

CdProposal ProposalOf(const ImportCd& cd) {
  CdProposal p;
  p.titel = Fit(cd.titel, kTitelWidth);
  p.interpret = Fit(cd.interpret, kInterpretWidth);
  p.dauer = Fit(cd.dauer, kDauerWidth);
  p.jahr = Fit(cd.jahr, kJahrWidth);
  p.stil = Fit(cd.stil, kStilWidth);
  // The count comes from the song list itself, so it equals the number of rows added below: 12
  // songs give 12 and 12 rows.
  p.anzahlTitel = static_cast<int>(cd.songs.size());
  for (const ImportSong& song : cd.songs) {
    SongRow row;
    row.titel = Fit(song.titel, kSongTitelWidth);
    row.interpret = Fit(song.interpret, kSongInterpretWidth);
    row.dauer = Fit(song.dauer, kSongDauerWidth);
    p.songs.push_back(std::move(row));
  }
  return p;
}

int PickMatch(const std::vector<DiscMatch>& matches) {
  // The list box gets the address of this local collection, so it has to outlive the dialog, which
  // RunModal finishes with before the function returns.
  TStringCollection lines(static_cast<int>(matches.size()), 1);
  for (const DiscMatch& match : matches) lines.Insert(Utf8ToCp437(MatchLine(match)));
  auto dialog = std::make_unique<TDialog>(kPickBounds, "Einträge zur CD"_cp, hcReadCd);
  dialog->Insert(
      new TStaticText(kQuestionBounds, "Mehrere Einträge passen. Welcher ist Ihre CD?"_cp));
  auto* scrollBar = new TScrollBar(kScrollBarBounds);
  dialog->Insert(scrollBar);
  auto* list = new TOverviewListBox(kListBounds, scrollBar);
  list->options |= ofFramed;
  list->NewList(&lines);
  dialog->Insert(list);
  dialog->Insert(new TButton(kOkBounds, "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(kCancelBounds, "Abbru~c~h", cmCancel, bfNormal));
  list->FocusItemNum(0);
  list->Select();
  // Stays -1 unless the dialog ends with OK; the caller takes a negative result as a cancelled
  // choice.
  int focused = -1;
  // The dialog's ownership has moved into RunModal, so the focused line is read in the callback,
  // while the list still exists.
  RunModal(std::move(dialog), Placement::kCentredAcross, [&](TView&, uint16_t command) {
    if (command == cmOK) focused = list->Focused();
  });
  return focused;
}

void ReadDiscIntoEntryDialog() {
  // Without the module of the disc libraries nothing can be read; its message says what to
  // do, where the drive's hint below would mislead.
  std::string missing;
  if (MediaLibraries(&missing) == nullptr) {
    Say(kCentre + "CD einlesen geht nicht:\r" + missing, mfError);
    return;
  }
  const UserSettings& settings = CurrentUserSettings();
  // Faulty settings only warn: reading goes on afterwards with the settings as they were loaded.
  if (!settings.problems.empty()) {
    std::string text = kCentre + "Die Einstellungsdatei hat Fehler:";
    for (std::size_t i = 0; i < settings.problems.size() && i < kProblemsShown; ++i) {
      text += "\r" + settings.problems[i];
    }
    Say(text, mfWarning);
  }
  // The reading and the lookups (online ones up to their time limit) behind a progress
  // window: a step for the disc, one for the lookup.
  WithCatalogueScale("CD wird gelesen und nachgeschlagen");
  ProgressStartSteps(2);
  DiscRead disc = ReadDisc(settings.drive);
  ProgressStep();
  DiscIds ids;
  std::string why;
  // The ids are computed only after a good read. readable is thus false for two reasons, and why
  // is filled in only for the second, which is why disc.read.ok is tested first below.
  const bool readable = disc.read.ok && ComputeDiscIds(disc.toc, &ids, &why);
  const DiscMatches found =
      readable ? LookUpDisc(PlanOf(settings, false, ""), ids, disc.toc) : DiscMatches{};
  // Counted even when the lookup was skipped, so both announced steps are used up before the
  // progress window ends and a message appears.
  ProgressStep();
  ProgressEnd();
  if (!disc.read.ok) {
    Say(kCentre + "Keine CD zu lesen: " + disc.read.error.message + "\r\rLaufwerk: " +
            DriveName(settings) + "\r(einzustellen in kavelo.conf: laufwerk = ...)",
        mfError);
    return;
  }
  if (!readable) {
    Say(kCentre + "Die CD ist nicht zu lesen:\r" + kCentre + why, mfError);
    return;
  }
  if (found.matches.empty()) {
    Say(NoMatchText(found), mfInformation);
    OpenEntryDialogWith(ProposalOf(TracksOnly(disc)));
    return;
  }
  int chosen = 0;
  if (found.matches.size() > 1) {
    // With a single match chosen stays 0 and no question is asked.
    chosen = PickMatch(found.matches);
    if (chosen < 0) return;
  }
  const ImportCd& match = found.matches[static_cast<std::size_t>(chosen)].cd;
  // The match is combined with the CD as read from the disc, not used alone.
  OpenEntryDialogWith(ProposalOf(FilledIn(disc.read.cds.front(), match)));
}

}  // namespace kavelo
