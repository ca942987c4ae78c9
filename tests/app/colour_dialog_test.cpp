// The colour choice on the in-memory screen, over the catalogue's tables in a scratch folder.

#include "app/colour_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation.h"
#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "store/display_settings.h"
#include "store/store_fixture.h"
#include "tv/application.h"

namespace kavelo {
namespace {

// An application that notes the screen when the dialog first waits, then types the keys.
class TypingApp : public TApplication {
 public:
  TypingApp(MemoryConsole& console, std::vector<uint16_t> keys)
      : console_(console), keys_(std::move(keys)) {}
  void Idle() override {
    TApplication::Idle();
    if (!screen.empty()) return;
    for (int y = 0; y < console_.Height(); ++y) screen += console_.RowText(y) + "\n";
    for (uint16_t key : keys_) console_.PushKey(key);
  }
  std::string screen;

 private:
  MemoryConsole& console_;
  std::vector<uint16_t> keys_;
};

class ColourDialogTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
    SetConsole(&console_);
  }
  void TearDown() override {
    SetConsole(nullptr);
    StoreTest::TearDown();
  }

  // Runs the dialog from palette index start with keys typed; returns the index after it.
  uint8_t Choose(uint8_t start, std::vector<uint16_t> keys) {
    TypingApp app(console_, std::move(keys));
    uint8_t index = start;
    ChooseColours(index);
    screen_ = app.screen;
    EXPECT_EQ(console_.PendingEvents(), 0u);
    return index;
  }

  MemoryConsole console_;
  std::string screen_;
};

TEST_F(ColourDialogTest, ShowsTheTitleTheFivePalettesAndTheTwoButtons) {
  Choose(0, {kb::kEsc});
  std::vector<std::string> texts = {" Farben ", "Ok", "Abbruch"};
  for (const std::string& name : ColourChoiceNames()) {
    std::string plain;
    for (char c : name) {
      if (c != '~') plain += c;
    }
    texts.push_back(plain);
  }
  for (const std::string& text : texts) {
    EXPECT_NE(screen_.find(text), std::string::npos) << text << "\n" << screen_;
  }
}

TEST_F(ColourDialogTest, OkStoresEachPaletteWithMarkersForBlackAndWhite) {
  for (uint8_t palette = 0; palette < kColourChoices; ++palette) {
    SCOPED_TRACE(static_cast<int>(palette));
    std::vector<uint16_t> keys(palette, kb::kDown);
    keys.push_back(kb::kEnter);
    EXPECT_EQ(Choose(0, keys), palette);
    DisplaySettings stored = ReadDisplaySettings();
    EXPECT_EQ(stored.Palette, palette);
    EXPECT_EQ(stored.Markers, palette >= kFirstMonoPalette);
    EXPECT_EQ(CurrentArea(), kCdArea);
  }
}

TEST_F(ColourDialogTest, TheDialogStartsOnTheCurrentPalette) {
  EXPECT_EQ(Choose(3, {kb::kDown, kb::AltLetter('O')}), 4);
  EXPECT_EQ(Choose(9, {kb::kEnter}), 0);  // an index out of range shows palette 0
}

TEST_F(ColourDialogTest, CancelChangesNothing) {
  for (uint16_t cancel : {kb::kEsc, kb::AltLetter('A')}) {
    EXPECT_EQ(Choose(1, {kb::kDown, cancel}), 1);
    Select(kGadArea);
    EXPECT_EQ(RecCount(), 0);
    Select(kCdArea);
  }
}

}  // namespace
}  // namespace kavelo
