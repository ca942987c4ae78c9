/*
 * Runs the question for a list's first and last CD number. AskListRange owns the loop and the
 * checks, while RangeDialog shows a single round and works on the same two references, so a
 * refused round reopens with what was just typed. Cancelling has no return value of its own: it
 * travels as zeros in those references.
 */
#include "print/range_dialog.h"

#include <string_view>

#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "platform/pstr.h"
#include "store/cd_number.h"
#include "store/cd_numbers.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

// The data record of the dialog, in control order.
#pragma pack(push, 1)
struct RangeData {
  // Packed, because SetData and GetData move the texts as raw bytes; a field moved here needs its
  // input line moved too.
  PStr<5> from;
  PStr<5> to;
};
#pragma pack(pop)

void ShowErrorBox(std::string_view text) {
  MessageBox(text, mfError | mfOKButton);
}

}  // namespace

void RangeDialog(int32_t& from, int32_t& to, uint16_t helpCtx) {
  RangeData data;
  data.from = CdNumberText(from);
  data.to = CdNumberText(to);
  auto d = std::make_unique<TDialog>(TRect(1, 2, 40, 13), " Listen-Bereich ", helpCtx);
  d->Insert(new TStaticText(
      TRect(1, 1, 38, 3),
      "\x03Geben Sie bitte die CD-Nummern ein:\r\x03(TAB nächstes Feld / Hilfe F1)"_cp));
  auto* fromLine = new TInputLine(TRect(10, 4, 17, 5), kCdNumberWidth);
  d->Insert(fromLine);
  d->Insert(new TLabel(TRect(3, 4, 7, 5), "Von", fromLine));
  auto* toLine = new TInputLine(TRect(10, 6, 17, 7), kCdNumberWidth);
  d->Insert(toLine);
  d->Insert(new TLabel(TRect(3, 6, 7, 7), "Bis", toLine));
  d->Insert(new TButton(TRect(5, 8, 15, 10), "~O~k", cmOK, bfDefault));
  d->Insert(new TButton(TRect(21, 8, 31, 10), "~A~bbruch", cmCancel, bfNormal));
  d->SetData(&data);
  fromLine->Select();
  // The dialog is given away here, so the callback fetches the texts while it still exists.
  if (RunModal(std::move(d), Placement::kCentredAcross,
               [&](TView& dialog, uint16_t) { dialog.GetData(&data); }) == cmCancel) {
    from = 0;
    to = 0;
    return;
  }
  from = TextToInt32(data.from.View());
  to = TextToInt32(data.to.View());
}

void AskListRange(int32_t& from, int32_t& to, uint16_t helpCtx) {
  from = 1;
  to = TextToInt32(LastNumber());
  for (;;) {
    RangeDialog(from, to, helpCtx);
    // Tested before the order, so 5 to 0 ends quietly instead of counting as backwards. The other
    // bound may stay nonzero.
    if (from == 0 || to == 0) return;
    // Equal bounds pass: 7 to 7 is a list of one CD.
    if (from > to) {
      ShowErrorBox("Nein! Nicht rückwärts!"_cp);
      continue;
    }
    // Both bounds are checked, so that two missing numbers bring two messages.
    const bool fromExists = CdNumberExists(from, true, ShowErrorBox);
    const bool toExists = CdNumberExists(to, false, ShowErrorBox);
    if (fromExists && toExists) return;
  }
}

}  // namespace kavelo
