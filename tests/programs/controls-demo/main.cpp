// controls-demo: one dialog with every control on the real terminal, for the tmux tests.
// The dialog runs modally; then a message box shows the command that ended it and the data
// record read back from the controls, and the program ends (exit code 0) when the box is
// closed.

#include <string>

#include "platform/cp437.h"
#include "platform/pstr.h"
#include "tests/programs/run_on_terminal.h"
#include "tv/application.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace kavelo::demo {
namespace {

constexpr int kListLines = 30;
constexpr std::size_t kNameShown = 20;

#pragma pack(push, 1)
// The fields stand in the order in which the two input lines and the radio buttons are inserted,
// and the packing leaves no gap between them. SetData and GetData move the whole record at once,
// so a change to a control's size or place needs the same change here: 128 and 3 are also the
// limits given to the input lines.
struct DemoRecord {
  PStr<128> name;
  PStr<3> anzahl;
  uint16_t drucker;
};
#pragma pack(pop)

// An input line that takes digits only.
class DigitLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  // Only printable characters other than digits are swallowed: "a" is cleared, "7" goes on to the
  // input line, and so do codes below the blank, which editing and moving between fields need.
  void HandleEvent(TEvent& event) override {
    const uint8_t ch = event.keyDown.CharCode();
    if (event.what == evKeyDown && ch >= ' ' && (ch < '0' || ch > '9')) {
      ClearEvent(event);
      return;
    }
    TInputLine::HandleEvent(event);
  }
};

void RunDemo() {
  // Declared before the dialog because the list box works on this collection by address, and it is
  // read once more after the dialog is gone. Index 0 holds "Eintrag 1".
  TStringCollection lines(kListLines, 3);
  for (int i = 1; i <= kListLines; ++i) {
    lines.Insert("Eintrag "_cp + std::to_string(i));
  }
  auto* dialog = new TDialog(TRect(2, 1, 76, 20), "Steuerelemente");
  dialog->Insert(new TStaticText(TRect(2, 1, 70, 3), std::string("\x03"
                                                                 "Alle Steuerelemente\r\x03") +
                                                         "(TAB nächstes Feld)"_cp));
  auto* name = new TInputLine(TRect(14, 4, 41, 5), 128);
  dialog->Insert(name);
  dialog->Insert(new TLabel(TRect(2, 4, 13, 5), "~N~ame:", name));
  auto* anzahl = new DigitLine(TRect(14, 6, 19, 7), 3);
  dialog->Insert(anzahl);
  dialog->Insert(new TLabel(TRect(2, 6, 13, 7), "~A~nzahl:", anzahl));
  auto* drucker = new TRadioButtons(TRect(14, 8, 34, 11), {"~M~atrix", "~L~aser", "~T~inte"});
  dialog->Insert(drucker);
  dialog->Insert(new TLabel(TRect(2, 8, 13, 9), "~D~rucker:", drucker));
  auto* bar = new TScrollBar(TRect(70, 4, 71, 14));
  dialog->Insert(bar);
  auto* list = new TListBox(TRect(44, 4, 70, 14), bar);
  list->options |= ofFramed;
  dialog->Insert(list);
  list->NewList(&lines);
  dialog->Insert(new TLabel(TRect(43, 3, 60, 4), "~E~inträge:"_cp, list));
  dialog->Insert(new TButton(TRect(14, 15, 26, 17), "~O~k", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(30, 15, 42, 17), "Abbru~c~h", cmCancel, bfNormal));

  DemoRecord record{};
  record.name = "Vorgabe";
  record.anzahl = "7";
  record.drucker = 0;
  dialog->SetData(&record);
  name->Select();
  const uint16_t result = TProgram::deskTop->ExecView(dialog);
  // The controls die with the dialog, so their data and the focused row are fetched before the
  // delete. This happens for every result, so the box also shows what was typed before "Abbruch".
  dialog->GetData(&record);
  const int focused = list->Focused();
  delete dialog;

  std::string text = "Ergebnis: " + std::to_string(result) + "\r";
  text += "Name: " + record.name.Str().substr(0, kNameShown) + "\r";
  text += "Anzahl: " + record.anzahl.Str() + " Drucker: " + std::to_string(record.drucker);
  text += "\rZeile: " + lines.At(focused);
  MessageBox(text, mfInformation | mfOKButton);
}

}  // namespace
}  // namespace kavelo::demo

// The application lives inside the callback: it is built once the terminal is the console and
// destroyed before the console is taken away.
int main() {
  return kavelo::demo::RunOnTerminal([] {
    kavelo::TApplication app;
    kavelo::demo::RunDemo();
  });
}
