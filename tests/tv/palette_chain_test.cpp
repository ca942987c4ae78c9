// The colour of a view's index, mapped through its owners' palettes up to the
// application's palette, for the five application palettes of the catalogue.

#include <gtest/gtest.h>

#include <array>

#include "platform/memory_console.h"
#include "script_console.h"
#include "tv/application.h"
#include "tv/background.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace kavelo {
namespace {

using testing::ConsoleScope;
using namespace std::string_literals;

// The five application palettes, 64 attributes each.

const std::array<std::string, 5> kAppPalettes = {
    "\x71\x70\x76\x74\x20\x26\x24\x12\x17\x12\x31\x31\x17\x71\x00\x31\x30\x31\x13\x13\x30\x21"
    "\x00\x75\x70\x71\x13\x13\x70\x50\x00\x70\x70\x72\x13\x13\x70\x70\x74\x7E\x20\x21\x2F\x76"
    "\x2E\x70\x30\x31\x35\x1E\x2F\x17\x20\x72\x31\x31\x30\x21\x30\x31\x30\x00\x00\x3F"s,
    "\x14\x71\x76\x70\x30\x37\x30\x10\x17\x17\x71\x71\x17\x70\x00\x31\x30\x30\x13\x13\x30\x17"
    "\x00\x71\x70\x74\x13\x13\x70\x51\x00\x5E\x57\x53\x07\x07\x50\x50\x5E\x57\x30\x31\x71\x36"
    "\x34\x50\x30\x31\x35\x71\x70\x76\x70\x75\x30\x31\x70\x07\x75\x57\x17\x00\x00\x3F"s,
    "\x77\x2D\x29\x2F\x70\x79\x70\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07\x70"
    "\x00\x70\x70\x70\x07\x07\x70\x07\x00\x70\x7F\x7F\x7F\x7F\x70\x70\x70\x7F\x70\x7E\x07\x79"
    "\x7F\x70\x70\x70\x7F\x30\x1B\x7E\x7E\x70\x78\x07\x30\x07\x3F\x30\x6E\x00\x00\x3F"s,
    "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07\x70"
    "\x00\x70\x7F\x7F\x70\x07\x70\x07\x00\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78"
    "\x0F\x78\x07\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x00\x00\x3F"s,
    "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00\x07\x0F\x07\x70\x70\x07\x70"
    "\x00\x70\x70\x70\x07\x07\x70\x07\x00\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70"
    "\x0F\x70\x07\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x00\x00\x3F"s,
};

// Hands out its palette member by reference, so a test can assign another palette while the
// program runs and the next colour lookup uses it.
class TPaletteApp : public TApplication {
 public:
  const TPalette& GetPalette() const override { return palette; }
  // The palette strings contain zero bytes, kept by the s suffix of their literals; made from a
  // plain literal, a string would end at the first one.
  TPalette palette{kAppPalettes[0]};
};

// Names the view whose colour is looked up. The cases cannot hold a pointer, since the views exist
// only once the test has built them; its switch makes the translation.
enum class Where {
  kDialog,
  kBlueWindow,
  kCyanWindow,
  kGrayWindow,
  kDialogFrame,
  kBlueFrame,
  kBackground,
  kMenuBar,
  kStatusLine
};

struct ChainCase {
  // gtest makes this part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  Where where;
  uint8_t color;  // the view's colour index
  int appIndex;   // the application palette entry it must reach (1-based)
};

class PaletteChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PaletteChainTest, ResolvesToTheApplicationEntryInEveryPalette) {
  const ChainCase& c = GetParam();
  // Order matters: the scope resets the program state and installs the console before the
  // application is built. Destruction runs the other way, so the application goes first and the
  // console outlives the last reset.
  MemoryConsole console;
  ConsoleScope scope(console);
  TPaletteApp app;
  auto* dialog = new TDialog(TRect(2, 2, 30, 10), "D");
  auto* inDialog = new TView(TRect(1, 1, 5, 2));
  dialog->Insert(inDialog);
  app.InsertWindow(dialog);
  std::array<TView*, 3> inWindow{};
  std::array<TWindow*, 3> windows{};
  // The wp constants double as array indices, so they have to be consecutive and lie in 0..2.
  for (int p = wpBlueWindow; p <= wpGrayWindow; ++p) {
    windows[p] = new TWindow(TRect(30, 2 + p, 60, 10 + p), "W", wnNoNumber);
    windows[p]->palette = p;
    inWindow[p] = new TView(TRect(1, 1, 5, 2));
    windows[p]->Insert(inWindow[p]);
    app.InsertWindow(windows[p]);
  }
  TView* view = nullptr;
  switch (c.where) {
    case Where::kDialog:
      view = inDialog;
      break;
    case Where::kBlueWindow:
      view = inWindow[wpBlueWindow];
      break;
    case Where::kCyanWindow:
      view = inWindow[wpCyanWindow];
      break;
    case Where::kGrayWindow:
      view = inWindow[wpGrayWindow];
      break;
    case Where::kDialogFrame:
      view = dialog->frame;
      break;
    case Where::kBlueFrame:
      view = windows[wpBlueWindow]->frame;
      break;
    case Where::kBackground:
      view = TProgram::deskTop->background;
      break;
    case Where::kMenuBar:
      view = TProgram::menuBar;
      break;
    case Where::kStatusLine:
      view = TProgram::statusLine;
      break;
  }
  // The views are built once and only the application's palette changes, so the same entry has to
  // be reached in each pass. No redraw is needed, because MapColor looks the colour up when
  // called.
  for (std::size_t i = 0; i < kAppPalettes.size(); ++i) {
    SCOPED_TRACE(i);
    app.palette = TPalette(kAppPalettes[i]);
    // Palette entries count from 1 and string positions from 0, so entry 32 is position 31.
    EXPECT_EQ(view->MapColor(c.color),
              static_cast<uint8_t>(kAppPalettes[i][static_cast<std::size_t>(c.appIndex - 1)]));
  }
}

// View index 1 lands on entry 8, 16 or 24 in a blue, cyan or gray window and on 32 in a dialog,
// and higher indices follow on: dialog index 26 gives 32 + 25 = 57. A frame goes through one
// palette more: index 3 of the dialog's frame ends at 33, which is dialog index 2. Background,
// menu bar and status line have no window in between.
INSTANTIATE_TEST_SUITE_P(
    Chain, PaletteChainTest,
    ::testing::Values(ChainCase{"DialogViewColour1", Where::kDialog, 1, 32},
                      ChainCase{"DialogViewColour26", Where::kDialog, 26, 57},
                      ChainCase{"DialogViewColour32", Where::kDialog, 32, 63},
                      ChainCase{"BlueWindowColour1", Where::kBlueWindow, 1, 8},
                      ChainCase{"BlueWindowColour6", Where::kBlueWindow, 6, 13},
                      ChainCase{"CyanWindowColour1", Where::kCyanWindow, 1, 16},
                      ChainCase{"CyanWindowColour8", Where::kCyanWindow, 8, 23},
                      ChainCase{"GrayWindowColour1", Where::kGrayWindow, 1, 24},
                      ChainCase{"GrayWindowColour8", Where::kGrayWindow, 8, 31},
                      ChainCase{"DialogFramePassive", Where::kDialogFrame, 1, 32},
                      ChainCase{"DialogFrameActive", Where::kDialogFrame, 3, 33},
                      ChainCase{"DialogFrameIcons", Where::kDialogFrame, 5, 34},
                      ChainCase{"BlueFrameActive", Where::kBlueFrame, 4, 9},
                      ChainCase{"DesktopBackground", Where::kBackground, 1, 1},
                      ChainCase{"MenuNormal", Where::kMenuBar, 1, 2},
                      ChainCase{"MenuSelectedShortcut", Where::kMenuBar, 6, 7},
                      ChainCase{"StatusDisabled", Where::kStatusLine, 2, 3}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(PaletteChain, DialogColours1And26WithPaletteZero) {
  MemoryConsole console;
  ConsoleScope scope(console);
  TPaletteApp app;
  auto* dialog = new TDialog(TRect(2, 2, 30, 10), "D");
  auto* view = new TView(TRect(1, 1, 5, 2));
  dialog->Insert(view);
  app.InsertWindow(dialog);
  EXPECT_EQ(view->MapColor(1), 0x70);
  EXPECT_EQ(view->MapColor(26), 0x30);
}

TEST(PaletteChain, IndexOutsideAPaletteGivesTheErrorAttribute) {
  MemoryConsole console;
  ConsoleScope scope(console);
  TPaletteApp app;
  auto* window = new TWindow(TRect(2, 2, 30, 10), "W", wnNoNumber);
  auto* view = new TView(TRect(1, 1, 5, 2));
  window->Insert(view);
  app.InsertWindow(window);
  // A window has 8 colours. Passed on unchecked, index 9 would run into entry 16, the first of the
  // cyan window. Indices start at 1, so 0 is outside as well.
  EXPECT_EQ(view->MapColor(9), kErrorAttr);
  EXPECT_EQ(view->MapColor(0), kErrorAttr);
}

// After a palette change, RedrawAll releases the windows' cached drawing, so every view
// shows the new colours; a plain redraw would still copy the window from its cache.
TEST(PaletteChain, RedrawAllShowsTheNewPaletteEverywhere) {
  MemoryConsole console;
  ConsoleScope scope(console);
  TPaletteApp app;
  auto* window = new TWindow(TRect(2, 2, 30, 10), "W", wnNoNumber);
  app.InsertWindow(window);
  const int interiorX = 5, interiorY = 5, desktopX = 50, desktopY = 5;
  // Position 8 is entry 9, the one the blue window's active frame reaches: 17 hex in this palette
  // and 0F in the one set below, so the two can be told apart.
  EXPECT_EQ(console.AttrAt(interiorX, interiorY), static_cast<uint8_t>(kAppPalettes[0][8]));
  app.palette = TPalette(kAppPalettes[2]);
  // The desktop's background changes here while the window keeps its old colour, which shows that
  // the cache was in use and that RedrawAll has something to release.
  TProgram::deskTop->DrawView();
  EXPECT_EQ(console.AttrAt(desktopX, desktopY), static_cast<uint8_t>(kAppPalettes[2][0]));
  EXPECT_EQ(console.AttrAt(interiorX, interiorY), static_cast<uint8_t>(kAppPalettes[0][8]));
  app.RedrawAll();
  EXPECT_EQ(console.AttrAt(interiorX, interiorY), static_cast<uint8_t>(kAppPalettes[2][8]));
  EXPECT_EQ(console.AttrAt(desktopX, desktopY), static_cast<uint8_t>(kAppPalettes[2][0]));
  // The menu bar's row lies outside the desktop, so this shows that RedrawAll reaches beyond it.
  // Position 1 is entry 2, the normal menu colour.
  EXPECT_EQ(console.AttrAt(0, 0), static_cast<uint8_t>(kAppPalettes[2][1]));
}

}  // namespace
}  // namespace kavelo
