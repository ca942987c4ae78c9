#pragma once
// Small routines on CD numbers that the entry dialog, making room, the pool and the list
// ranges share. A number is 5 characters holding a decimal right-aligned, 1 to 99999; its
// value is taken with the engine's 32-bit conversion, so every number the field holds keeps
// its value. LastNumber and CdNumberExists work on the CD table in work area 1 (CDNR
// controlling for CdNumberExists), leave it on the record it was on and the current work area
// as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/cd_number.h"

namespace kavelo {

// The Nr (5 characters, as stored) of the last CD in the controlling order, which with CDNR
// controlling is the highest number in use; "    0" for an empty table. Needs
// Lookup().ReturnRecNo set to the record to come back to (the caller takes it from RecNo);
// the table goes back there afterwards.
std::string LastNumber();

// The text of the message for a number that no CD has: "Nummer " + "VON " (isFrom) or "BIS "
// + the number right-aligned in 5 + " gibts nicht!".
std::string MissingNumberText(int32_t number, bool isFrom);

// Whether a CD has the number (FIND of it right-aligned in 5). When none has it, the engine's
// bell sounds and showError gets MissingNumberText (the caller shows it as an error box with
// an OK button). The table goes back to the record it was on; when it stood past its last
// record it stays there.
bool CdNumberExists(int32_t number, bool isFrom,
                    const std::function<void(std::string_view)>& showError);

}  // namespace kavelo
