/*
 * Fills one line of cells, testing each column before it is written, so a negative indent or an
 * overlong text loses just the cells outside the buffer. The returned widths count clipped cells
 * too, which lets a caller add them to its indent.
 */
#include "tv/draw_buffer.h"

namespace kavelo {

namespace {
constexpr char kHotMark = '~';
}

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c != kHotMark) ++n;
  }
  return n;
}

void TDrawBuffer::Put(int indent, uint8_t ch, uint8_t attr) {
  if (!InRange(indent)) return;
  Cell& cell = At(indent);
  if (ch != 0) cell.ch = ch;
  if (attr != 0) cell.attr = attr;
}

void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) Put(indent + i, ch, attr);
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr, int maxWidth) {
  int n = 0;
  for (char c : text) {
    if (n >= maxWidth) break;
    Put(indent + n, static_cast<uint8_t>(c), attr);
    ++n;
  }
  return n;
}

// "~O~K" with attrs 0x2F1E writes O in 0x2F and K in 0x1E and returns 2; an unpaired tilde stays
// in effect to the end.
int TDrawBuffer::MoveCStr(int indent, std::string_view text, uint16_t attrs, int maxWidth) {
  const uint8_t normal = static_cast<uint8_t>(attrs & 0xFF);
  const uint8_t hot = static_cast<uint8_t>(attrs >> 8);
  bool inHot = false;
  int n = 0;
  for (char c : text) {
    if (c == kHotMark) {
      inHot = !inHot;
      continue;
    }
    if (n >= maxWidth) break;
    Put(indent + n, static_cast<uint8_t>(c), inHot ? hot : normal);
    ++n;
  }
  return n;
}

// Copies whole cells, so a 0 in source overwrites here.
void TDrawBuffer::MoveBuf(int indent, const Cell* source, int count) {
  for (int i = 0; i < count; ++i) {
    if (InRange(indent + i)) At(indent + i) = source[i];
  }
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
  if (InRange(indent)) At(indent).ch = ch;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (InRange(indent)) At(indent).attr = attr;
}

}  // namespace kavelo
