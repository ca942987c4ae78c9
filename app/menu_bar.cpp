/*
 * Builds the catalogue's menu tree and puts it into a one-row bar. The entries carry commands
 * only, so choosing one does no work here. Each entry's help context comes from the command table,
 * while the Bearbeiten, Suchen and Ausgabe menus name theirs directly.
 */
#include "app/menu_bar.h"

#include "app/command_table.h"
#include "app/commands.h"
#include "app/help_contexts.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "tv/commands.h"
#include "tv/menu_bar.h"

namespace kavelo {

namespace {

// A menu entry for command with the help context of its entry in the command table.
TMenuItem Item(std::string_view text, uint16_t command, uint16_t keyCode,
               std::string_view keyText = {}) {
  // Looking the context up by command keeps an entry and the command table from disagreeing; a new
  // entry therefore needs its command in that table.
  return MenuItem(text, command, keyCode, HelpContextOf(command), keyText);
}

}  // namespace

TMenu CatalogMenu() {
  TMenu menu;
  // The letter between tildes is the entry's hot key and is unique within its menu: "CD einlesen"
  // uses i because C and E are taken by "CD-Liste" and "Ende". Key code and key text are separate
  // arguments, so a changed shortcut needs both. Texts with letters outside ASCII need the _cp
  // suffix.
  menu.items = {
      SubMenu("~≡~"_cp, hcNoContext, {Item("~Ü~ber"_cp, cmAbout, kb::kNoKey)}),
      SubMenu("~B~earbeiten", hcEditMenu,
              {
                  Item("~Ä~ndern"_cp, cmEditCd, kb::kF7, "F7"),
                  Item("~N~eu", cmNewCd, kb::kF5, "F5"),
                  MenuLine(),
                  Item("~C~D-Liste", cmCdTable, kb::kF2, "F2"),
                  Item("~Z~eigen", cmShowSongs, kb::kF3, "F3"),
                  MenuLine(),
                  Item("~L~öschen"_cp, cmDeleteCd, kb::kNoKey),
                  MenuLine(),
                  Item("~R~eorganisation", cmReorganise, kb::kNoKey),
                  Item("~F~arben", cmColours, kb::kNoKey),
                  MenuLine(),
                  Item("~E~nde", cmQuit, kb::kAltX, "Alt-X"),
                  Item("CD e~i~nlesen", cmReadCd, kb::kNoKey),
              }),
      SubMenu("~S~uchen", hcSearchMenu,
              {
                  Item("~C~D-Titel", cmFindCd, kb::kNoKey),
                  Item("~S~ong-Titel", cmFindSong, kb::kNoKey),
                  Item("~I~nterpret", cmFindPerformer, kb::kNoKey),
                  Item("~W~eitersuchen Interpret", cmFindNextPerformer, kb::kNoKey),
                  MenuLine(),
                  Item("Filter (ART) ~E~in", cmFilterOn, kb::kNoKey),
                  Item("Filter (ART) ~A~us", cmFilterOff, kb::kNoKey),
                  MenuLine(),
                  Item("~T~itel enthält..."_cp, cmFindInTitles, kb::kNoKey),
                  Item("~D~oppelte CDs", cmDoubleCds, kb::kNoKey),
              }),
      SubMenu("~A~usgabe", hcOutputMenu,
              {
                  Item("~C~D-Liste", cmPrintCdList, kb::kNoKey),
                  Item("~S~ong-Liste", cmPrintSongList, kb::kNoKey),
                  Item("~I~nterpreten-Liste", cmPrintPerformerList, kb::kNoKey),
                  MenuLine(),
                  Item("~D~rucker-Vorgaben", cmPrinterSetup, kb::kNoKey),
                  MenuLine(),
                  Item("S~t~atistik", cmStatistics, kb::kNoKey),
              }),
  };
  return menu;
}

TMenuBar* InitCatalogMenuBar(TRect extent) {
  // The bottom edge is exclusive, so a top of 0 gives a bottom of 1, one row. extent is a copy;
  // the caller's rectangle stays as it was.
  extent.b.y = extent.a.y + 1;
  return new TMenuBar(extent, CatalogMenu());
}

}  // namespace kavelo
