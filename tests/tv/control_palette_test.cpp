// Every control's colours are positions of the dialog palette in the standard layout; with
// the catalogue program's palette 0 they give these attributes.
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace kavelo::testing {
namespace {

// A control's MapColor turns its own colour number into a dialog palette position, which the views
// above it turn into an attribute. Button colour 1 is position 10, DialogAttr(10) reads
// kPalette0[41], and the 41st byte of that table is 0x20, since entries count from 1.
TEST_F(ControlTest, ControlColoursAreDialogPalettePositions) {
  RecordingDialog* dialog = OpenDialog(TRect(0, 0, 60, 18));
  auto* text = new TStaticText(TRect(1, 1, 10, 2), "Text");
  auto* line = new TInputLine(TRect(1, 2, 10, 3), 5);
  auto* label = new TLabel(TRect(11, 2, 20, 3), "~L~abel", line);
  auto* button = new TButton(TRect(1, 4, 11, 6), "~O~k", cmOK, bfNormal);
  auto* radio = new TRadioButtons(TRect(1, 7, 20, 9), {"~E~ins", "~Z~wei"});
  auto* bar = new TScrollBar(TRect(40, 1, 41, 10));
  auto* list = new TListBox(TRect(22, 1, 40, 10), bar);
  // MapColor goes up through the owners, so the views must sit in the dialog, itself already in
  // the desktop, before the loop below asks for colours.
  for (TView* v : std::vector<TView*>{text, line, label, button, radio, bar, list}) {
    dialog->Insert(v);
  }
  struct Case {
    const char* role;
    TView* view;
    uint8_t colour;
    int position;  // in the dialog palette
  };
  // Positions can repeat: button colours 5 to 7 all give 14, so the hot letter looks the same in a
  // normal, default or selected button. The disabled cluster takes 31, away from its run of 16 to
  // 18.
  const std::vector<Case> cases = {
      {"static text", text, 1, 6},
      {"label normal", label, 1, 7},
      {"label selected", label, 2, 8},
      {"label hot letter", label, 3, 9},
      {"label selected hot letter", label, 4, 9},
      {"button normal", button, 1, 10},
      {"button default", button, 2, 11},
      {"button selected", button, 3, 12},
      {"button disabled", button, 4, 13},
      {"button hot letter", button, 5, 14},
      {"button default hot letter", button, 6, 14},
      {"button selected hot letter", button, 7, 14},
      {"button shadow", button, 8, 15},
      {"cluster normal", radio, 1, 16},
      {"cluster selected", radio, 2, 17},
      {"cluster hot letter", radio, 3, 18},
      {"cluster selected hot letter", radio, 4, 18},
      {"cluster disabled", radio, 5, 31},
      {"input line passive", line, 1, 19},
      {"input line active", line, 2, 19},
      {"input line selected", line, 3, 20},
      {"input line arrows", line, 4, 21},
      {"scroll bar page", bar, 1, 4},
      {"scroll bar arrows", bar, 2, 5},
      {"scroll bar thumb", bar, 3, 5},
      {"list active", list, 1, 26},
      {"list inactive", list, 2, 26},
      {"list focused", list, 3, 27},
      {"list selected", list, 4, 28},
      {"list divider", list, 5, 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.view->MapColor(c.colour), DialogAttr(c.position)) << c.role;
  }
  // Spot checks against palette 0 itself: button black on green, input line yellow on blue.
  EXPECT_EQ(button->MapColor(1), 0x20);
  // The loop compares two readings of the same table, so a changed byte would pass there; these
  // literals catch it. Here position 19 is entry 50, 0x1E.
  EXPECT_EQ(line->MapColor(1), 0x1E);
  EXPECT_EQ(list->MapColor(1), 0x30);
}

}  // namespace
}  // namespace kavelo::testing
