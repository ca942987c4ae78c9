#pragma once
// The printer notation of the start and reset sequences: plain characters and codes, a code
// being "#" and two decimal digits for one byte from 0 to 99 ("#27" is escape). Every "#"
// starts a code, so a plain "#" cannot be sent; a sequence holds at most 10 codes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kavelo {

inline constexpr std::size_t kMaxSequenceCodes = 10;
// Plain characters sent after a code that another code follows.
inline constexpr std::size_t kMaxCharsBetweenCodes = 10;

// The bytes to send for a setting (at most 255 of them). Blanks around the text are
// removed. Each code gives its byte; after it come the characters up to the next "#", only
// the first 10 of them when another code follows, all of them after the last code.
// Characters in front of the first "#" are not sent, so a text without "#" (the empty start
// sequence, too) sends nothing. A code whose two characters are missing or not digits sends
// nothing, and neither do the characters after it up to the next "#". Only the first 10 codes
// are sent; from the 11th "#" on nothing is.
std::string DecodeControlSequence(std::string_view setting);

// What is wrong with a setting for the printer dialog to tell the user, or an empty text when
// it is sound: a non-empty text must begin with "#", every "#" must be followed by two digits,
// and there must be at most 10 codes. name is the setting's name in the message
// ("Startsequenz").
std::string ControlSequenceProblem(std::string_view setting, std::string_view name);

}  // namespace kavelo
