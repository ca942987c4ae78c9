#pragma once
// MessageBox: a modal dialog on the desktop with a text and a row of buttons. The kind
// gives the title: warning "!", error "Fehler", information "Information", confirmation
// "Bestätigung". The buttons, in this order where asked for: "~J~a" (cmYes), "~N~ein"
// (cmNo), "O~K~" (cmOK), "Abbru~c~h" (cmCancel); the first has the focus (with mfNoFocused,
// "Nein"). The text may
// centre lines (character 3) and break them (carriage return). MessageBox makes a box of
// 40 by 9 cells centred on the desktop; MessageBoxRect takes the bounds. Both return the
// command that closed the box (Esc gives cmCancel). They need the application's desktop.

#include <cstdint>
#include <string_view>

#include "tv/rect.h"

namespace kavelo {

// Kinds (the low two bits of the options).
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
// Buttons.
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;
// The "Nein" button has the focus instead of the first (a question whose safe answer is no).
inline constexpr uint16_t mfNoFocused = 0x1000;

// The size MessageBox gives the box.
inline constexpr TPoint kMessageBoxSize{40, 9};

uint16_t MessageBox(std::string_view text, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);

}  // namespace kavelo
