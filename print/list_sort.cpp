/*
 * Shows a modal dialog with three radio buttons and turns its outcome into one number, the chosen
 * order or the cancel command.
 */
#include "print/list_sort.h"

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/radio_buttons.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

uint16_t AskListSort() {
  auto d = std::make_unique<TDialog>(TRect(10, 1, 60, 13), "Listen-Sort");
  d->Insert(new TStaticText(TRect(1, 1, 49, 2), "\x03Wie soll die Liste sortiert werden:"));
  auto* radio = new TRadioButtons(TRect(15, 3, 35, 6), {"~N~ummer", "~T~itel", "~I~nterpret"});
  d->Insert(radio);
  d->Insert(new TButton(TRect(13, 8, 25, 10), "~O~k", cmOK, bfDefault));
  d->Insert(new TButton(TRect(26, 8, 38, 10), "~A~bbruch", cmCancel, bfNormal));
  uint16_t value = kSortByNumber;
  d->SetData(&value);
  radio->Select();
  // The dialog is moved into RunModal, so the choice is fetched in the callback and not through d
  // afterwards.
  const uint16_t command = RunModal(std::move(d), Placement::kCentredAcross,
                                    [&](TView& dialog, uint16_t) { dialog.GetData(&value); });
  return command == cmCancel ? cmCancel : value;
}

}  // namespace kavelo
