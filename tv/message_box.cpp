#include "tv/message_box.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

constexpr uint16_t kKindMask = 0x0003;
constexpr int kButtonKinds = 4;
constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 2;
constexpr int kButtonGap = 2;
// The text's margins inside the box, and the buttons' distance from its bottom.
constexpr int kTextLeft = 3;
constexpr int kTextTop = 2;
constexpr int kTextRightMargin = 2;
constexpr int kTextBottomMargin = 3;
constexpr int kButtonsFromBottom = 3;

std::string_view Title(uint16_t options) {
  static constexpr std::array<std::string_view, 4> kTitles = {"!", "Fehler", "Information",
                                                              "Bestätigung"_cp};
  // The mask limits the index to 0 to 3, the range of the table, whatever other bits are set.
  return kTitles[options & kKindMask];
}

uint16_t RunMessageBox(const TRect& bounds, Placement placement, std::string_view text,
                       uint16_t options) {
  static constexpr std::array<std::string_view, kButtonKinds> kNames = {"~J~a", "~N~ein", "O~K~",
                                                                        "Abbru~c~h"};
  static constexpr std::array<uint16_t, kButtonKinds> kCommands = {cmYes, cmNo, cmOK, cmCancel};
  auto dialog = std::make_unique<TDialog>(bounds, Title(options));
  dialog->Insert(new TStaticText(TRect(kTextLeft, kTextTop, dialog->size.x - kTextRightMargin,
                                       dialog->size.y - kTextBottomMargin),
                                 text));
  std::vector<TButton*> buttons;
  TButton* focused = nullptr;
  for (int i = 0; i < kButtonKinds; ++i) {
    if ((options & (mfYesButton << i)) != 0) {
      buttons.push_back(new TButton(TRect(0, 0, kButtonWidth, kButtonHeight),
                                    kNames[static_cast<std::size_t>(i)],
                                    kCommands[static_cast<std::size_t>(i)], bfNormal));
      if (focused == nullptr ||
          ((options & mfNoFocused) != 0 && (mfYesButton << i) == mfNoButton)) {
        focused = buttons.back();
      }
    }
  }
  const int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (dialog->size.x - rowWidth) / 2;
  for (TButton* button : buttons) {
    dialog->Insert(button);
    button->MoveTo(x, dialog->size.y - kButtonsFromBottom);
    x += kButtonWidth + kButtonGap;
  }
  if (focused != nullptr) focused->Select();
  return RunModal(std::move(dialog), placement);
}

}  // namespace

uint16_t MessageBox(std::string_view text, uint16_t options) {
  return RunMessageBox(TRect(TPoint{0, 0}, kMessageBoxSize), Placement::kCentred, text, options);
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
  return RunMessageBox(bounds, Placement::kAsGiven, text, options);
}

}  // namespace kavelo
