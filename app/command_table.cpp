/*
 * Binds the routines of the other modules to command numbers in one table, which is built on first
 * use and read-only from then on. The dispatch finds a row with FindCommand, checks its guard,
 * sets the entry mode, runs the routine and then refreshes, so the row decides what happens around
 * a routine. Two local wrappers adapt routines that need more than a plain call: one follows up a
 * successful reorganisation, the other supplies the palette index. The menus' own hints sit in a
 * separate array because no command belongs to them.
 */
#include "app/command_table.h"

#include <vector>

#include "app/about_box.h"
#include "app/colour_dialog.h"
#include "app/commands.h"
#include "app/help_contexts.h"
#include "app/palettes.h"
#include "app/read_disc.h"
#include "browse/art_filter.h"
#include "browse/catalogue_lookups.h"
#include "browse/delete_cd.h"
#include "browse/list_commands.h"
#include "browse/lists_state.h"
#include "browse/performer_search.h"
#include "browse/title_search.h"
#include "platform/cp437.h"
#include "print/print_lists.h"
#include "print/printer_settings.h"
#include "record/cd_entry_dialog.h"
#include "record/record_window.h"
#include "store/reorganise.h"

namespace kavelo {

namespace {

using enum Guard;
using enum Refresh;
using enum Found;
using enum EntryMode;

// The window system carries the command out.
const CommandRoutine kWindowSystem{};

void ReorganiseCatalogue() {
  // The songs get new record numbers: "Weitersuchen" starts afresh.
  if (Reorganise()) {
    Lists().PerformerFound = false;
    // The refresh happens here because the table's row says kNoRefresh: the dispatch cannot see
    // whether the reorganisation succeeded, and only a successful one should redraw the record
    // window.
    RefreshRecordWindow();
  }
}

void ChooseProgramColours() {
  // The index is passed by reference, so Ok changes the application's palette directly. The row's
  // kWholeScreen then redraws everything, even after Abbruch, when the index is unchanged.
  ChooseColours(PaletteChoice().PaletteIndex);
}

// Fixes the variant's alternative to PlainRoutine. The dispatch chooses the call and its arguments
// by the alternative held, so the songs and search rows name their own types instead.
PlainRoutine Plain(void (*routine)()) {
  return routine;
}

// clang-format off
// Each entry: command, help context, hint;
//   guard, refresh, FoundFlag, entry mode, routine.
const std::vector<CommandEntry>& ProgramCommands() {
  // Guards come before everything else: cmEditCd on an empty table shows its box and leaves
  // NewCdMode alone. cmNewCd and cmEditCd share one routine and differ only in guard and entry
  // mode. For cmFindPerformer with records present, FoundFlag is cleared, the search runs, the
  // cmShowSongs row's routine follows if the flag is set, and the record window is refreshed last.
  // Removing the cmShowSongs row would therefore also drop the song list after searches.
  static const std::vector<CommandEntry> table = {
    {cmFilterOn, hcFilterOn, "Filter auf Tonträger-Art setzen"_cp,
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(SwitchArtFilterOn)},
    {cmAbout, hcNoContext, "",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     Plain(ShowAboutBox)},
    {cmFilterOff, hcFilterOff, "Gesetzten Filter ausschalten",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(SwitchArtFilterOff)},
    {cmNewCd, hcNewCd, "Neue CD eingeben",
     kAlways,       kNoRefresh,    kFoundUnused,  kNewCdMode,    Plain(OpenEntryDialog)},
    {cmEditCd, hcEditCd, "CD-Angaben ändern"_cp,
     kNeedsCdOrSay, kNoRefresh,    kFoundUnused,  kChangeCdMode, Plain(OpenEntryDialog)},
    {cmFindCd, hcFindCd, "Bestimmte CD suchen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(FindCdByTitle)},
    {cmFindSong, hcFindSong, "Songtitel suchen",
     kNeedsCd,      kRecordWindow, kFoundKept,    kModeKept,     SearchRoutine(FindSongByTitle)},
    {cmFindPerformer, hcFindPerformer, "Interpreten suchen",
     kNeedsCd,      kRecordWindow, kFoundCleared, kModeKept,     SearchRoutine(FindPerformer)},
    {cmFindNextPerformer, hcFindNextPerformer, "Interpretensuche fortsetzen",
     kNeedsCd,      kRecordWindow, kFoundKept,    kModeKept,     SearchRoutine(FindNextPerformer)},
    {cmShowSongs, hcShowSongs, "Songtitel der aktuellen CD zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     SongsRoutine(ShowSongs)},
    {cmDeleteCd, hcDeleteCd, "Datensatz löschen"_cp,
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(DeleteCurrentCd)},
    {cmCdTable, hcCdTable, "CDs in Tabellenform anzeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(ShowCdTable)},
    {cmReorganise, hcReorganise, "Indexdateien neu aufbauen",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     Plain(ReorganiseCatalogue)},
    {cmFindInTitles, hcFindInTitles, "CD- und Songtitel suchen, die einen Text enthalten",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(FindInTitles)},
    {cmDoubleCds, hcDoubleCds, "CDs mit gleichem Titel und Interpreten zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(ShowDoubleCds)},
    {cmStatistics, hcStatistics, "Statistik der Sammlung zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     Plain(ShowStatistics)},
    {cmPrintCdList, hcPrintCdList, "Liste aller erfassten CDs drucken",
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     Plain(PrintCdList)},
    {cmPrintSongList, hcPrintSongList, "Songtitel bestimmter CDs drucken",
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     Plain(PrintSongList)},
    {cmPrintPerformerList, hcPrintPerformerList, "Liste mit Songtiteln eines Interpreten",
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     Plain(PrintPerformerList)},
    {cmPrinterSetup, hcPrinterSetup, "Druckereinstellungen",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     Plain(PrinterSettings)},
    {cmColours, hcColours, "Farbpalette wählen"_cp,
     kAlways,       kWholeScreen,  kFoundUnused,  kModeKept,     Plain(ChooseProgramColours)},
    {cmReadCd, hcReadCd, "CD im Laufwerk lesen und nachschlagen",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     Plain(ReadDiscIntoEntryDialog)},
    {cmQuit, hcQuit, "Programm beenden",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     kWindowSystem},
  };
  return table;
}
// clang-format on

constexpr ContextHint kMenuHints[] = {
    {hcEditMenu, "Öffnet das BEARBEITEN-Menü"_cp},
    {hcSearchMenu, "Menü mit den Suchmöglichkeiten"_cp},
    {hcOutputMenu, "Druckausgaben-Menü"_cp},
};

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return ProgramCommands();
}

std::span<const ContextHint> MenuHints() {
  return kMenuHints;
}

// The first match wins, so a second row with the same number would never be reached. The result
// points into the table's own storage and is valid only as long as that storage is.
const CommandEntry* FindCommand(uint16_t command, std::span<const CommandEntry> table) {
  for (const CommandEntry& entry : table) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

uint16_t HelpContextOf(uint16_t command) {
  // Looks in the program's table through the default argument. A result of hcNoContext does not
  // prove that the command is missing, since the cmAbout row carries that value itself.
  const CommandEntry* entry = FindCommand(command);
  return entry ? entry->helpContext : hcNoContext;
}

}  // namespace kavelo
