/*
 * Builds the question dialog from a TextQuery and runs it modally, and shows centred messages.
 * Both pass their text through Centred, which marks each line separately. The caller's string
 * supplies the initial input and is overwritten only on Ok.
 */
#include "browse/text_query.h"

#include <algorithm>
#include <memory>

#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

//   0 frame with the title        1..2 the two centred lines of the request
//   4 the label                   5 the input line
//   7..8 "~O~k" and "~A~bbruch"
const TRect kDialogBounds(10, 2, 62, 12);
const TRect kRequestBounds(1, 1, 51, 3);
constexpr int kLabelLeft = 8;
constexpr int kInputLeft = 9;
constexpr int kInputRow = 5;
constexpr int kMostShown = 40;
constexpr int kArrowColumns = 2;
// The blank a label draws before its text.
constexpr int kLabelIndent = 1;
const TRect kOkBounds(14, 7, 24, 9);
const TRect kCancelBounds(27, 7, 37, 9);

// Puts kCentreMark before every line of text, lines being separated by '\r': "A\rB" becomes mark,
// A, '\r', mark, B. The loop also runs when start equals the size, so an empty text yields one
// mark and a trailing '\r' is followed by a marked empty line.
std::string Centred(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    if (start > 0) out += '\r';
    out += kCentreMark;
    out += text.substr(start, end - start);
    start = end + 1;
  }
  return out;
}

}  // namespace

bool AskText(const TextQuery& query, std::string& text) {
  std::unique_ptr<TDialog> dialog =
      std::make_unique<TDialog>(kDialogBounds, query.title, query.helpCtx);
  dialog->Insert(new TStaticText(kRequestBounds, Centred(std::string(query.firstLine) + '\r' +
                                                         std::string(query.secondLine))));
  // For a maxLength of 32 the field is 34 columns wide, from 9 to 43; from 40 upwards it stays at
  // 42 and ends at 51, within the 52 columns of the dialog. The input line still receives the full
  // maxLength.
  const int width = std::min(query.maxLength, kMostShown) + kArrowColumns;
  auto* input = new TInputLine(TRect(kInputLeft, kInputRow, kInputLeft + width, kInputRow + 1),
                               query.maxLength);
  dialog->Insert(input);
  // The label is as wide as the input line, and never narrower than its own text.
  const int labelRight = std::max(kInputLeft + width,
                                  kLabelLeft + kLabelIndent + static_cast<int>(query.label.size()));
  dialog->Insert(
      new TLabel(TRect(kLabelLeft, kInputRow - 1, labelRight, kInputRow), query.label, input));
  dialog->Insert(new TButton(kOkBounds, "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(kCancelBounds, "~A~bbruch", cmCancel, bfNormal));
  input->SetText(text);
  input->Select();
  // The input line belongs to the dialog, which is moved away here, so its text is fetched in the
  // callback. Any command other than cmOK leaves text untouched.
  return RunModal(std::move(dialog), Placement::kCentredAcross, [&](TView&, uint16_t command) {
           if (command == cmOK) text = input->Text();
         }) == cmOK;
}

void ShowInformation(std::string_view text) {
  MessageBox(Centred(text), mfInformation | mfOKButton);
}

}  // namespace kavelo
