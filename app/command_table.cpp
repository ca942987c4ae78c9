#include "app/command_table.h"

#include "app/commands.h"
#include "app/help_contexts.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

using R = CommandRoutines;
using enum Guard;
using enum Refresh;
using enum Found;
using enum EntryMode;

// The window system carries the command out.
constexpr RoutineSlot kWindowSystem{};

// clang-format off
// Each entry: command, help context, hint;
//   guard, refresh, FoundFlag, entry mode, routine slot.
constexpr CommandEntry kCommandTable[] = {
    {cmFilterOn, hcFilterOn, "Filter auf Tonträger-Art setzen"_cp,
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::filterOn},
    {cmAbout, hcNoContext, "",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     &R::about},
    {cmFilterOff, hcFilterOff, "Gesetzten Filter ausschalten",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::filterOff},
    {cmNewCd, hcNewCd, "Neue CD eingeben",
     kAlways,       kNoRefresh,    kFoundUnused,  kNewCdMode,    &R::openEntryDialog},
    {cmEditCd, hcEditCd, "CD-Angaben ändern"_cp,
     kNeedsCdOrSay, kNoRefresh,    kFoundUnused,  kChangeCdMode, &R::openEntryDialog},
    {cmFindCd, hcFindCd, "Bestimmte CD suchen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::findCd},
    {cmFindSong, hcFindSong, "Songtitel suchen",
     kNeedsCd,      kRecordWindow, kFoundKept,    kModeKept,     &R::findSong},
    {cmFindPerformer, hcFindPerformer, "Interpreten suchen",
     kNeedsCd,      kRecordWindow, kFoundCleared, kModeKept,     &R::findPerformer},
    {cmFindNextPerformer, hcFindNextPerformer, "Interpretensuche fortsetzen",
     kNeedsCd,      kRecordWindow, kFoundKept,    kModeKept,     &R::findNextPerformer},
    {cmShowSongs, hcShowSongs, "Songtitel der aktuellen CD zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::showSongs},
    {cmDeleteCd, hcDeleteCd, "Datensatz löschen"_cp,
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::deleteCd},
    {cmCdTable, hcCdTable, "CDs in Tabellenform anzeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::cdTable},
    {cmReorganise, hcReorganise, "Indexdateien neu aufbauen",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     &R::reorganise},
    {cmFindInTitles, hcFindInTitles, "CD- und Songtitel suchen, die einen Text enthalten",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::findInTitles},
    {cmDoubleCds, hcDoubleCds, "CDs mit gleichem Titel und Interpreten zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::doubleCds},
    {cmStatistics, hcStatistics, "Statistik der Sammlung zeigen",
     kNeedsCd,      kRecordWindow, kFoundUnused,  kModeKept,     &R::statistics},
    {cmPrintCdList, hcPrintCdList, "Liste aller erfaßten CDs drucken"_cp,
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     &R::printCdList},
    {cmPrintSongList, hcPrintSongList, "Songtitel bestimmter CDs drucken",
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     &R::printSongList},
    {cmPrintPerformerList, hcPrintPerformerList, "Liste mit Songtiteln eines Interpreten",
     kNeedsCd,      kNoRefresh,    kFoundUnused,  kModeKept,     &R::printPerformerList},
    {cmPrinterSetup, hcPrinterSetup, "Druckereinstellungen",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     &R::printerSettings},
    {cmColours, hcColours, "Farbpalette wählen"_cp,
     kAlways,       kWholeScreen,  kFoundUnused,  kModeKept,     &R::chooseColours},
    {cmQuit, hcQuit, "Programm beenden",
     kAlways,       kNoRefresh,    kFoundUnused,  kModeKept,     kWindowSystem},
};
// clang-format on

constexpr ContextHint kMenuHints[] = {
    {hcEditMenu, "Öffnet das BEARBEITEN-Menü"_cp},
    {hcSearchMenu, "Menü mit den Suchmöglichkeiten"_cp},
    {hcOutputMenu, "Druckausgaben-Menü"_cp},
};

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return kCommandTable;
}

std::span<const ContextHint> MenuHints() {
  return kMenuHints;
}

const CommandEntry* FindCommand(uint16_t command) {
  for (const CommandEntry& entry : kCommandTable) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

uint16_t HelpContextOf(uint16_t command) {
  const CommandEntry* entry = FindCommand(command);
  return entry ? entry->helpContext : hcNoContext;
}

}  // namespace kavelo
