/*
 * Lets the user choose the kind of printer and then edit its sequences and page length. The choice
 * comes first because it sets the reset sequence that the second dialog offers. That dialog is
 * repeated until its input passes the check or is cancelled, and only accepted values reach the
 * settings.
 */
#include "print/printer_settings.h"

#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "platform/pstr.h"
#include "print/printer_sequence.h"
#include "store/settings_file.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/radio_buttons.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

constexpr uint16_t kMatrix = 0;
constexpr uint16_t kLaser = 1;
constexpr int32_t kMaxLinesPerPage = 255;
constexpr int kLinesWidth = 3;

// The data record of "Drucker", in control order.
#pragma pack(push, 1)
struct SettingsDialogData {
  // The three lengths match the limits of the input lines below: 128, 10 and 3 characters.
  PStr<128> start;
  PStr<10> reset;
  PStr<3> lines;
};
#pragma pack(pop)

std::unique_ptr<TDialog> NewSettingsDialog() {
  auto d = std::make_unique<TDialog>(TRect(10, 2, 55, 16), "Drucker", hcPrinterSettingsDialog);
  d->Insert(new TStaticText(
      TRect(1, 1, 44, 3),
      "\x03Geben Sie bitte die Einstellungen ein:\r\x03(TAB nächstes Feld / Hilfe F1)"_cp));
  // The input lines must be inserted in the order of the fields in SettingsDialogData, as the data
  // is handed over control by control.
  auto* start = new TInputLine(TRect(9, 5, 36, 6), 128);
  d->Insert(start);
  d->Insert(new TLabel(TRect(8, 4, 24, 5), "Startsequenz: ", start));
  auto* reset = new TInputLine(TRect(9, 8, 19, 9), 10);
  d->Insert(reset);
  d->Insert(new TLabel(TRect(8, 7, 26, 8), "Reset-Sequenz: ", reset));
  auto* lines = new TInputLine(TRect(28, 8, 33, 9), kLinesWidth);
  d->Insert(lines);
  d->Insert(new TLabel(TRect(27, 7, 43, 8), "Zeilen/Seite: ", lines));
  d->Insert(new TButton(TRect(11, 11, 21, 13), "~O~k", cmOK, bfDefault));
  d->Insert(new TButton(TRect(24, 11, 38, 13), "~A~bbruch", cmCancel, bfNormal));
  // Puts the cursor in the first field, whatever was inserted last.
  start->Select();
  return d;
}

}  // namespace

bool PrinterChoice() {
  SettingsRecord& settings = CatalogSettings();
  // Any reset sequence other than the laser one, a typed one included, shows as matrix.
  uint16_t kind = settings.ResetSequence == kLaserReset ? kLaser : kMatrix;
  auto d = std::make_unique<TDialog>(TRect(10, 1, 60, 13), "Drucker-Wahl");
  d->Insert(new TStaticText(TRect(1, 1, 49, 2), "\x03Welchen Drucker benutzen Sie:"));
  auto* radio = new TRadioButtons(TRect(15, 3, 35, 6), {"~M~atrix", "~L~aser"});
  d->Insert(radio);
  d->Insert(new TButton(TRect(13, 8, 25, 10), "~O~k", cmOK, bfDefault));
  d->Insert(new TButton(TRect(26, 8, 38, 10), "~A~bbruch", cmCancel, bfNormal));
  radio->Select();
  d->SetData(&kind);
  // The dialog is moved into RunModal, so its choice is read in the callback and not afterwards.
  const uint16_t result = RunModal(std::move(d), Placement::kCentredAcross,
                                   [&](TView& dialog, uint16_t) { dialog.GetData(&kind); });
  // OK replaces a typed reset sequence with that of the chosen kind, even when the choice was left
  // as it stood.
  if (result != cmCancel) settings.ResetSequence = kind == kLaser ? kLaserReset : kMatrixReset;
  return result == cmOK;
}

void PrinterSettings() {
  if (!PrinterChoice()) return;
  SettingsRecord& settings = CatalogSettings();
  // start, reset and lines hold the last accepted values, while data holds what is typed. After a
  // cancel the stores below therefore write the old values back, with the reset sequence
  // PrinterChoice has set.
  std::string start = settings.StartSequence.Str();
  std::string reset = settings.ResetSequence.Str();
  int32_t lines = settings.LinesPerPage;
  SettingsDialogData data;
  data.start = start;
  data.reset = reset;
  data.lines = NumToStr(lines, kLinesWidth);
  for (;;) {
    // A new dialog each round, since RunModal takes the last one; data carries the typed text
    // over, so the user corrects it instead of starting again.
    std::unique_ptr<TDialog> d = NewSettingsDialog();
    d->SetData(&data);
    if (RunModal(std::move(d), Placement::kCentredAcross,
                 [&](TView& dialog, uint16_t) { dialog.GetData(&data); }) == cmCancel) {
      break;
    }
    const int32_t typedLines = TextToInt16(data.lines.View());
    // Checked in its normalised form, so a start text that does not begin with "#" counts as empty
    // and raises no message.
    const std::string problem = PrinterSettingsProblem(NormalisedStartSequence(data.start.View()),
                                                       data.reset.View(), typedLines);
    if (problem.empty()) {
      start = data.start.Str();
      reset = data.reset.Str();
      lines = typedLines;
      break;
    }
    MessageBox(problem, mfError | mfOKButton);
  }
  settings.StartSequence = NormalisedStartSequence(start);
  settings.ResetSequence = reset;
  // The cast loses nothing, as the check lets only 0 to 255 through.
  settings.LinesPerPage = static_cast<uint8_t>(lines);
}

std::string NormalisedStartSequence(std::string_view typed) {
  std::string start = LTrim(typed);
  // "  #27E" becomes "#27E", but "E#27" becomes empty, as the text must begin with a code.
  if (start.empty() || start.front() != '#') start.clear();
  return start;
}

std::string PrinterSettingsProblem(std::string_view start, std::string_view reset, int32_t lines) {
  // One problem at a time, in the order start, reset, lines; a later check runs only when the
  // earlier ones found nothing.
  std::string problem = ControlSequenceProblem(start, "Startsequenz");
  if (problem.empty()) problem = ControlSequenceProblem(reset, "Reset-Sequenz");
  if (problem.empty() && (lines < 0 || lines > kMaxLinesPerPage)) {
    problem = "Zeilen/Seite: nur 0 bis 255!";
  }
  return problem;
}

}  // namespace kavelo
