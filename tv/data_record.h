#pragma once
// The parts of a dialog's data record that controls read and write, at any byte address
// (the record is a packed struct of the caller's):
//
//   length-prefixed text of capacity N (N + 1 bytes):
//     offset 0        length L (0..N)
//     offset 1..N     characters (code page 437); GetData writes zeros past L
//   16-bit word (2 bytes): the value in the machine's byte order, as a uint16_t member of
//     the record holds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

// The largest capacity of a length-prefixed text.
inline constexpr int kMaxPStrLength = 255;

// The bytes a text of capacity takes.
std::size_t PStrSize(int capacity);
// Writes text (cut to capacity) at rec.
void WritePStr(void* rec, int capacity, std::string_view text);
// Reads the text at rec; a length above capacity is taken as capacity.
std::string ReadPStr(const void* rec, int capacity);

void WriteWord(void* rec, uint16_t value);
uint16_t ReadWord(const void* rec);

}  // namespace kavelo
