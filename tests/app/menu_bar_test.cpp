/*
 * Compares the catalogue's menu tree and status line definitions with tables written out here. The
 * menus are walked by position, so the order of the entries and the place of each separator count
 * as much as their contents. Commands and help contexts stand as plain numbers, so renumbering a
 * constant in the program shows up as a failure. The last test asks a status line object for its
 * hints by help context.
 */
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/status_line.h"
#include "platform/cp437.h"
#include "platform/input_event.h"

namespace kavelo {
namespace {

// The shortcut is held twice, as the text shown (param) and as the key code; "F7" goes with
// 0x4100, and a changed shortcut needs both.
struct Entry {
  std::string_view name;  // empty: a separator
  std::string_view param;
  uint16_t key;
  uint16_t command;
  uint16_t helpCtx;
};

struct MenuCase {
  std::string_view title;
  uint16_t helpCtx;
  std::vector<Entry> entries;
};

// A separator takes a position of its own and is compared in all five fields, so it must carry no
// key, command or context.
const Entry kLine{"", "", 0, 0, 0};

TEST(CatalogMenu, EveryMenuWithItsEntries) {
  const MenuCase menus[] = {
      {"~≡~"_cp, 0, {{"~Ü~ber"_cp, "", 0, 102, 0}}},
      {"~B~earbeiten",
       1100,
       {{"~Ä~ndern"_cp, "F7", 0x4100, 106, 1101},
        {"~N~eu", "F5", 0x3F00, 105, 1102},
        kLine,
        {"~C~D-Liste", "F2", 0x3C00, 114, 1103},
        {"~Z~eigen", "F3", 0x3D00, 112, 1104},
        kLine,
        {"~L~öschen"_cp, "", 0, 113, 1105},
        kLine,
        {"~R~eorganisation", "", 0, 115, 1106},
        {"~F~arben", "", 0, 124, 1107},
        kLine,
        {"~E~nde", "Alt-X", 0x2D00, 1, 1108},
        {"CD e~i~nlesen", "", 0, 125, 1109}}},
      {"~S~uchen",
       1200,
       {{"~C~D-Titel", "", 0, 108, 1201},
        {"~S~ong-Titel", "", 0, 109, 1202},
        {"~I~nterpret", "", 0, 110, 1203},
        {"~W~eitersuchen Interpret", "", 0, 111, 1204},
        kLine,
        {"Filter (ART) ~E~in", "", 0, 101, 1205},
        {"Filter (ART) ~A~us", "", 0, 103, 1206},
        kLine,
        {"~T~itel enthält..."_cp, "", 0, 116, 1207},
        {"~D~oppelte CDs", "", 0, 117, 1208}}},
      {"~A~usgabe",
       1300,
       {{"~C~D-Liste", "", 0, 120, 1301},
        {"~S~ong-Liste", "", 0, 121, 1302},
        {"~I~nterpreten-Liste", "", 0, 122, 1303},
        kLine,
        {"~D~rucker-Vorgaben", "", 0, 123, 1304},
        kLine,
        {"S~t~atistik", "", 0, 118, 1305}}},
  };
  TMenu menu = CatalogMenu();
  // The counts are asserted before the loops because both lists are read with the same index; a
  // missing entry would otherwise read past the end.
  ASSERT_EQ(menu.items.size(), std::size(menus));
  for (std::size_t m = 0; m < std::size(menus); ++m) {
    const TMenuItem& title = menu.items[m];
    EXPECT_EQ(title.name, menus[m].title);
    EXPECT_EQ(title.helpCtx, menus[m].helpCtx) << title.name;
    ASSERT_TRUE(title.subMenu) << title.name;
    const std::vector<TMenuItem>& items = title.subMenu->items;
    // Separators count too: "~B~earbeiten" needs 13 items, 9 entries and 4 lines.
    ASSERT_EQ(items.size(), menus[m].entries.size()) << title.name;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Entry& e = menus[m].entries[i];
      EXPECT_EQ(items[i].name, e.name) << title.name << " " << i;
      EXPECT_EQ(items[i].param, e.param) << e.name;
      EXPECT_EQ(items[i].keyCode, e.key) << e.name;
      EXPECT_EQ(items[i].command, e.command) << e.name;
      EXPECT_EQ(items[i].helpCtx, e.helpCtx) << e.name;
    }
  }
  // Byte 1 follows the opening tilde; the literal value checks the code page without the _cp
  // conversion used in the table.
  EXPECT_EQ(menu.items[0].name[1], '\xF0');
}

// The ranges do not overlap, so a context fits one definition at most: 1104 the second, 1306 none.
TEST(CatalogStatusLine, ThreeDefinitions) {
  std::vector<TStatusDef> defs = CatalogStatusDefs();
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs[0].min, 0);
  EXPECT_EQ(defs[0].max, 0);
  struct Key {
    std::string_view text;
    uint16_t key;
    uint16_t command;
  };
  // F2, F5, F7 and Alt-X carry the same commands as their menu entries above (114, 105, 106, 1),
  // so a renumbered command changes both tables.
  const Key desktop[] = {{"~F1~ Hilfe", kb::kF1, 9},         {"~F2~ CD-Liste", kb::kF2, 114},
                         {"~F5~ Neu", kb::kF5, 105},         {"~F7~ Ändern"_cp, kb::kF7, 106},
                         {"~F10~/Alt Menü"_cp, kb::kF10, 3}, {"~Alt-X~ Ende", kb::kAltX, 1}};
  ASSERT_EQ(defs[0].items.size(), std::size(desktop));
  for (std::size_t i = 0; i < std::size(desktop); ++i) {
    EXPECT_EQ(defs[0].items[i].text, desktop[i].text);
    EXPECT_EQ(defs[0].items[i].keyCode, desktop[i].key) << desktop[i].text;
    EXPECT_EQ(defs[0].items[i].command, desktop[i].command) << desktop[i].text;
  }
  EXPECT_EQ(defs[1].min, 1100);
  // The upper bound is the context of the last entry of the last menu, "S~t~atistik"; an entry
  // added after it with 1306 would fall outside.
  EXPECT_EQ(defs[1].max, 1305);
  ASSERT_EQ(defs[1].items.size(), 1u);
  EXPECT_EQ(defs[1].items[0].text, "~Alt-X~ Ende");
  EXPECT_EQ(defs[1].items[0].keyCode, kb::kAltX);
  EXPECT_EQ(defs[1].items[0].command, 1);
  // The program's own dialogs and list windows: help and cancel.
  EXPECT_EQ(defs[2].min, 1401);
  EXPECT_EQ(defs[2].max, 1411);
  ASSERT_EQ(defs[2].items.size(), 2u);
  EXPECT_EQ(defs[2].items[0].text, "~F1~ Hilfe");
  EXPECT_EQ(defs[2].items[0].keyCode, kb::kF1);
  EXPECT_EQ(defs[2].items[1].text, "~Esc~ Abbruch");
  EXPECT_EQ(defs[2].items[1].keyCode, kb::kEsc);
  EXPECT_EQ(defs[2].items[1].command, cmCancel);
}

TEST(CatalogStatusLine, HintsComeFromTheHintTable) {
  TCatalogStatusLine line(TRect(0, 24, 80, 25), CatalogStatusDefs());
  EXPECT_EQ(line.Hint(1104), "Songtitel der aktuellen CD zeigen");
  EXPECT_EQ(line.Hint(0), "");
  EXPECT_EQ(line.Hint(1109), "CD im Laufwerk lesen und nachschlagen");
  // 1110 lies within the second definition's 1100 to 1305 but has no hint: a status range may
  // contain contexts without a text.
  EXPECT_EQ(line.Hint(1110), "");
}

}  // namespace
}  // namespace kavelo
