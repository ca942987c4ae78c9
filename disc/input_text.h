#pragma once
// The text of an import source as lines of UTF-8.
//
// Character set: a source in which every byte of 80h and above belongs to a well-formed UTF-8
// sequence, with at least one such sequence, is UTF-8 (a byte-order mark at the start is
// dropped); one without any well-formed multi-byte sequence is Latin-1 (ISO 8859-1) and is
// converted. A source that has well-formed UTF-8 sequences and also bytes that are not is
// damaged ("ungültiges UTF-8" with the line of the first such byte).
//
// Lines end with LF, CR LF or CR alone; a NUL byte or a line longer than kMaxLineBytes ends
// the reading with an error naming the line.

#include <string>
#include <string_view>
#include <vector>

#include "disc/import_cd.h"

namespace kavelo {

inline constexpr std::size_t kMaxLineBytes = 4096;

struct InputText {
  std::vector<std::string> lines;  // UTF-8, without their line ends
  bool latin1 = false;             // the source was Latin-1
  bool ok = true;
  ReadError error;
};

// Decodes bytes as above and splits them into lines.
InputText DecodeInput(std::string_view bytes);

// The same character set rule for one text on its own (CD-TEXT of a disc): UTF-8 when it is
// well-formed UTF-8 with a multi-byte sequence, else Latin-1.
std::string TextToUtf8(std::string_view bytes);

// Appends the UTF-8 form of code point cp.
void AppendUtf8(std::string* out, char32_t cp);

// Decodes the UTF-8 sequence at text[*i] and advances *i; false (i unchanged) when the bytes
// there are not a well-formed sequence.
bool NextUtf8(std::string_view text, std::size_t* i, char32_t* cp);

}  // namespace kavelo
