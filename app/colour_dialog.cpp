/*
 * Shows the palettes as radio buttons and carries the choice back through a reference. The dialog
 * is given away to RunModal, so the choice is copied out in a callback while its views still
 * exist. Only after Ok is it stored and then handed to the caller.
 */
#include "app/colour_dialog.h"

#include "browse/list_help_contexts.h"
#include "platform/cp437.h"
#include "store/display_settings.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/radio_buttons.h"
#include "tv/run_modal.h"

namespace kavelo {

namespace {

//   0 frame with the title
//   2..6 the five radio buttons
//   8..9 the buttons Ok and Abbruch
//   10 frame
constexpr TPoint kDialogSize{42, 11};
constexpr int kChoicesLeft = 3;
constexpr int kChoicesTop = 2;
constexpr int kButtonTop = 8;
constexpr TPoint kButtonSize{12, 2};
constexpr int kOkLeft = 7;
// The buttons take columns 7..18 and 23..34, which leaves 7 of the 42 columns free at either edge.
constexpr int kCancelLeft = 23;

TRect ButtonRect(int left) {
  return TRect(left, kButtonTop, left + kButtonSize.x, kButtonTop + kButtonSize.y);
}

}  // namespace

const std::vector<std::string>& ColourChoiceNames() {
  static const std::vector<std::string> names = {
      "~F~arbig, blaue Fenster",       "Farbig, blauer ~H~intergrund",   "Farbig, ~g~rünes Menü"_cp,
      "~S~chwarzweiß, helles Menü"_cp, "Schwarzweiß, ~d~unkles Menü"_cp,
  };
  return names;
}

void ChooseColours(uint8_t& paletteIndex) {
  auto dialog =
      std::make_unique<TDialog>(TRect(TPoint{0, 0}, kDialogSize), "Farben", hcColourChoice);
  auto* choices = new TRadioButtons(
      TRect(kChoicesLeft, kChoicesTop, kDialogSize.x - kChoicesLeft, kChoicesTop + kColourChoices),
      ColourChoiceNames());
  // The index is unsigned, so one comparison covers the range: 4 stays 4, while 5 and above show
  // 0.
  choices->SetValue(paletteIndex < kColourChoices ? paletteIndex : 0);
  dialog->Insert(choices);
  dialog->Insert(new TButton(ButtonRect(kOkLeft), "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(ButtonRect(kCancelLeft), "~A~bbruch", cmCancel, bfNormal));
  dialog->SelectNext(true);
  uint16_t chosen = 0;
  const uint16_t result = RunModal(std::move(dialog), Placement::kCentred,
                                   [&](TView&, uint16_t) { chosen = choices->Value(); });
  if (result != cmOK) return;
  // Palettes 3 and 4 store Markers on, 0 to 2 store it off.
  StoreDisplaySettings({chosen, chosen >= kFirstMonoPalette});
  paletteIndex = static_cast<uint8_t>(chosen);
}

}  // namespace kavelo
