#include "app/hints.h"

#include <string_view>

#include "app/help_contexts.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

struct HintEntry {
  uint16_t context;
  std::string_view text;
};

constexpr HintEntry kHints[] = {
    {hcEditMenu, "Öffnet das BEARBEITEN-Menü"_cp},
    {hcEditCd, "CD-Angaben ändern"_cp},
    {hcNewCd, "Neue CD eingeben"_cp},
    {hcCdTable, "CDs in Tabellenform anzeigen"_cp},
    {hcShowSongs, "Songtitel der aktuellen CD zeigen"_cp},
    {hcDeleteCd, "Datensatz löschen"_cp},
    {hcReorganise, "Indexdateien neu aufbauen"_cp},
    {hcColours, "Farbpalette wählen"_cp},
    {hcQuit, "Programm beenden"_cp},
    {hcSearchMenu, "Menü mit den Suchmöglichkeiten"_cp},
    {hcFindCd, "Bestimmte CD suchen"_cp},
    {hcFindSong, "Songtitel suchen"_cp},
    {hcFindPerformer, "Interpreten suchen"_cp},
    {hcFindNextPerformer, "Interpretensuche fortsetzen"_cp},
    {hcFilterOn, "Filter auf Tonträger-Art setzen"_cp},
    {hcFilterOff, "Gesetzten Filter ausschalten"_cp},
    {hcOutputMenu, "Druckausgaben-Menü"_cp},
    {hcPrintCdList, "Liste aller erfaßten CDs drucken"_cp},
    {hcPrintSongList, "Songtitel bestimmter CDs drucken"_cp},
    {hcPrintPerformerList, "Liste mit Songtiteln eines Interpreten"_cp},
    {hcPrinterSetup, "Druckereinstellungen"_cp},
};

}  // namespace

std::string Hint(uint16_t helpContext) {
  for (const HintEntry& entry : kHints) {
    if (entry.context == helpContext) return std::string(entry.text);
  }
  return std::string();
}

}  // namespace kavelo
