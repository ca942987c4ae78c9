#include "app/menu_bar.h"

#include "app/commands.h"
#include "app/help_contexts.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "tv/commands.h"
#include "tv/menu_bar.h"

namespace kavelo {

TMenu CatalogMenu() {
  TMenu menu;
  menu.items = {
      SubMenu("~≡~"_cp, hcNoContext, {MenuItem("~Ü~ber"_cp, cmAbout, kb::kNoKey, hcNoContext)}),
      SubMenu("~B~earbeiten", hcEditMenu,
              {
                  MenuItem("~Ä~ndern"_cp, cmEditCd, kb::kF7, hcEditCd, "F7"),
                  MenuItem("~N~eu", cmNewCd, kb::kF5, hcNewCd, "F5"),
                  MenuLine(),
                  MenuItem("~C~D-Liste", cmCdTable, kb::kF2, hcCdTable, "F2"),
                  MenuItem("~Z~eigen", cmShowSongs, kb::kF3, hcShowSongs, "F3"),
                  MenuLine(),
                  MenuItem("~L~öschen"_cp, cmDeleteCd, kb::kNoKey, hcDeleteCd),
                  MenuLine(),
                  MenuItem("~R~eorganisation", cmReorganise, kb::kNoKey, hcReorganise),
                  MenuItem("~F~arben", cmColours, kb::kNoKey, hcColours),
                  MenuLine(),
                  MenuItem("~E~nde", cmQuit, kb::kAltX, hcQuit, "Alt-X"),
              }),
      SubMenu("~S~uchen", hcSearchMenu,
              {
                  MenuItem("~C~D-Titel", cmFindCd, kb::kNoKey, hcFindCd),
                  MenuItem("~S~ong-Titel", cmFindSong, kb::kNoKey, hcFindSong),
                  MenuItem("~I~nterpret", cmFindPerformer, kb::kNoKey, hcFindPerformer),
                  MenuItem("~W~eitersuchen Interpret", cmFindNextPerformer, kb::kNoKey,
                           hcFindNextPerformer),
                  MenuLine(),
                  MenuItem("Filter (ART) ~E~in", cmFilterOn, kb::kNoKey, hcFilterOn),
                  MenuItem("Filter (ART) ~A~us", cmFilterOff, kb::kNoKey, hcFilterOff),
              }),
      SubMenu("~A~usgabe", hcOutputMenu,
              {
                  MenuItem("~C~D-Liste", cmPrintCdList, kb::kNoKey, hcPrintCdList),
                  MenuItem("~S~ong-Liste", cmPrintSongList, kb::kNoKey, hcPrintSongList),
                  MenuItem("~I~nterpreten-Liste", cmPrintPerformerList, kb::kNoKey,
                           hcPrintPerformerList),
                  MenuLine(),
                  MenuItem("~D~rucker-Vorgaben", cmPrinterSetup, kb::kNoKey, hcPrinterSetup),
              }),
  };
  return menu;
}

TMenuBar* InitCatalogMenuBar(TRect extent) {
  extent.b.y = extent.a.y + 1;
  return new TMenuBar(extent, CatalogMenu());
}

}  // namespace kavelo
