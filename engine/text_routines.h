#pragma once
// The engine's text routines. Texts are code page 437 bytes of at most 255 characters; a
// result longer than that is cut to 255.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

inline constexpr std::size_t kMaxText = 255;

// Upper into out, at most capacity bytes; returns the length written.
std::size_t UpperInto(std::string_view text, char* out, std::size_t capacity);
// Fold into out, exactly text.size() bytes.
void FoldInto(std::string_view text, char* out);
// Upper(Fold(text)) into out, exactly text.size() bytes (no ß is left after the folding).
void FoldUpperInto(std::string_view text, char* out);
// NumToStr into out (room for kMaxText bytes); returns the length written.
std::size_t NumToStrInto(int32_t value, int width, char* out);
// a-z to A-Z; ä Ä, ö Ö, ü Ü, ñ Ñ, é É, å Å, ç Ç, æ Æ; under the German country code ß
// becomes SS (the text grows by one).
std::string Upper(std::string_view text);

// Lower-cases A-Z and Ä Ö Ü; under the German country code then replaces ä ö ü ß by ae oe
// ue ss and cuts the result back to the length of text.
std::string Fold(std::string_view text);

// Without trailing / leading blanks.
std::string RTrim(std::string_view text);
std::string LTrim(std::string_view text);

// count copies of c (none for count <= 0).
std::string Replicate(char c, int count);

// How often c occurs in text; the 1-based position of its first occurrence, or 0.
int CountChar(std::string_view text, char c);
int FindChar(std::string_view text, char c);

// The decimal digits of value right-aligned in width characters, blank-padded on the left;
// a wider number is not cut.
std::string NumToStr(int32_t value, int width);

// Text to number: leading blanks and a leading "+" ignored, every "." and the first "$"
// dropped, the text cut at its first blank, then the leading run of digits and "-" converted
// ("-" only as the sign in front). No digits: 0. The 16-bit form clamps to -32768..32767,
// the 32-bit form to its own range.
int16_t TextToInt16(std::string_view text);
int32_t TextToInt32(std::string_view text);

// The value of a text of blanks around an optional sign and at most nine digits, the form
// the engine writes integers in; false for any other text (then the full parse decides).
bool ParsePlainInteger(std::string_view text, int32_t& value);

}  // namespace kavelo
