#pragma once
// The printer choice and the printer settings. The three settings (StartSequence,
// ResetSequence, LinesPerPage) live in CatalogSettings() (store/settings_file.h); the dialogs
// change them there and the program's end writes them to CDP.INI.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

// The help context of the settings dialog: that of the menu entry "~D~rucker-Vorgaben".
inline constexpr uint16_t hcPrinterSettingsDialog = 1304;

inline constexpr std::string_view kMatrixReset = "#27@";  // Epson ESC/P: escape @
inline constexpr std::string_view kLaserReset = "#27E";   // HP PCL: escape E

// "Drucker-Wahl": matrix or laser, opened on laser when ResetSequence is exactly "#27E".
// Unless cancelled, ResetSequence becomes the chosen kind's standard sequence. True when the
// dialog ended with Ok.
bool PrinterChoice();

// PrinterChoice, then (unless it was cancelled) the dialog "Drucker" with the three settings.
// A start or reset sequence the printer notation cannot send as typed, or a line count
// outside 0 to 255, is named in an error box and the dialog comes again with what was typed;
// Abbruch there keeps the settings as they were after the choice. Then, in every case after
// the choice, the start sequence is normalised (NormalisedStartSequence).
void PrinterSettings();

// The start sequence as stored: leading blanks removed, empty when it does not begin with "#".
std::string NormalisedStartSequence(std::string_view typed);

// What is wrong with the typed settings (start already normalised, lines as converted), for an
// error box; empty when they can be stored.
std::string PrinterSettingsProblem(std::string_view start, std::string_view reset, int32_t lines);

}  // namespace kavelo
