/*
 * Converts between characters and the 16-bit key codes of Alt and Ctrl combinations, with one scan
 * code table serving both directions. Letters of either case give the same code, and 0 stands for
 * no match.
 */
#include "platform/input_event.h"

namespace kavelo::kb {

namespace {
// Scan codes of the letters A to Z on a PC keyboard.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
int LetterIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}
}  // namespace

uint16_t AltLetter(char letter) {
  int i = LetterIndex(letter);
  return i < 0 ? 0 : static_cast<uint16_t>(kLetterScan[i] << 8);
}

uint16_t AltDigit(char digit) {
  // The codes run on from 0x7800 for '1' to 0x8000 for '9', so '0' follows them at 0x8100.
  if (digit >= '1' && digit <= '9') return static_cast<uint16_t>((0x78 + digit - '1') << 8);
  if (digit == '0') return 0x8100;
  return 0;
}

uint16_t CtrlLetter(char letter) {
  int i = LetterIndex(letter);
  return i < 0 ? 0 : static_cast<uint16_t>(kLetterScan[i] << 8 | (i + 1));
}

char LetterOfAltCode(uint16_t keyCode) {
  // A character in the low byte rules out an Alt code: 0x1E61 gives 0, while 0x1E00 gives 'A'.
  if ((keyCode & 0xFF) != 0) return 0;
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == keyCode >> 8) return static_cast<char>('A' + i);
  }
  return 0;
}

}  // namespace kavelo::kb
