#pragma once
// TDrawBuffer: one line of cells that a view fills and then writes with WriteLine. The
// Move* calls write from column indent to the right and stop at the end of the buffer.
// A character of 0 or an attribute of 0 leaves that part of the cell as it was.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace kavelo {

// The widest line a view draws.
inline constexpr int kMaxViewWidth = 1024;

// Two attributes in one word: the low byte for normal text, the high byte for the letters
// between tildes (the hot letters).
inline constexpr uint16_t AttrPair(uint8_t normal, uint8_t hot) {
  return static_cast<uint16_t>(hot << 8 | normal);
}

// The number of cells a text with ~hot~ marks takes (the tildes do not count).
int CStrLen(std::string_view text);

class TDrawBuffer {
 public:
  TDrawBuffer() : cells_(kMaxViewWidth) {}

  // count copies of ch in attr.
  void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
  // The text's characters in attr; returns the cells written.
  int MoveStr(int indent, std::string_view text, uint8_t attr, int maxWidth = kMaxViewWidth);
  // The text with ~ marks: normal letters in the low byte of attrs, the letters between
  // tildes in the high byte; returns the cells written.
  int MoveCStr(int indent, std::string_view text, uint16_t attrs, int maxWidth = kMaxViewWidth);
  // count cells copied from source.
  void MoveBuf(int indent, const Cell* source, int count);
  void PutChar(int indent, uint8_t ch);
  void PutAttribute(int indent, uint8_t attr);

  const Cell* Data() const { return cells_.data(); }
  Cell& At(int indent) { return cells_[static_cast<std::size_t>(indent)]; }
  const Cell& At(int indent) const { return cells_[static_cast<std::size_t>(indent)]; }

 private:
  bool InRange(int indent) const { return indent >= 0 && indent < kMaxViewWidth; }
  void Put(int indent, uint8_t ch, uint8_t attr);

  std::vector<Cell> cells_;
};

}  // namespace kavelo
