#include "browse/performer_query.h"

#include "browse/list_help_contexts.h"
#include "engine/navigation.h"
#include "engine/search.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"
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

//   0 frame "Interpret"        1..2 the two centred lines of the request
//   4 label "Name: "           5 the input line (30 characters)
//   7..8 "~O~k" and "~A~bbruch"
const TRect kDialogBounds(10, 2, 55, 12);
const TRect kRequestBounds(1, 1, 44, 3);
const TRect kInputBounds(9, 5, 36, 6);
const TRect kLabelBounds(8, 4, 24, 5);
const TRect kOkBounds(11, 7, 21, 9);
const TRect kCancelBounds(24, 7, 34, 9);
constexpr int kPerformerLength = 30;
constexpr int kInterpretField = 3;

std::string RequestText() {
  return std::string(1, kCentreMark) + "Geben Sie bitte den/die Interpreten ein:"_cp + "\r" +
         kCentreMark + "(TAB nächstes Feld)"_cp;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

void AskPerformer(std::string& name) {
  std::unique_ptr<TDialog> dialog =
      std::make_unique<TDialog>(kDialogBounds, "Interpret", hcPerformerQuery);
  dialog->Insert(new TStaticText(kRequestBounds, RequestText()));
  auto* input = new TInputLine(kInputBounds, kPerformerLength);
  dialog->Insert(input);
  dialog->Insert(new TLabel(kLabelBounds, "Name: ", input));
  dialog->Insert(new TButton(kOkBounds, "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(kCancelBounds, "~A~bbruch", cmCancel, bfNormal));
  input->SetText(name);
  input->Select();
  std::string typed(kRefusedPerformer);
  RunModal(std::move(dialog), Placement::kCentredAcross, [&](TView&, uint16_t command) {
    if (command != cmCancel) typed = input->Text();
  });
  name = typed;
  // A typed ")" (blanks after it or not) is a cancel and returns the marker itself.
  if (WithoutTrailingBlanks(name) == kRefusedPerformer || !PerformerExists(name)) {
    name = kRefusedPerformer;
  }
}

bool PerformerExists(const std::string& name) {
  const AreaScope cds(kCdArea);
  const int32_t kept = RecNo();
  bool found = false;
  {
    const AreaScope songs(kSongArea);
    found = Search(name, kInterpretField, true) > 0;
  }
  if (!found) {
    MessageBox("Interpret " + name + std::string(" gibts nicht!"), mfError | mfOKButton);
  }
  // The CD table did not move; its record is read again when it stands on one (never at its
  // end position, where GO would fail).
  if (kept >= 1 && kept <= RecCount()) GO(kept);
  return found;
}

}  // namespace kavelo
