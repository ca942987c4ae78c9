/*
 * Maps keys and typed bytes to DOS key codes by table lookup, with switches for the codes that
 * follow no table. Named keys pick one of four columns by shift state. Typed bytes are sorted into
 * printable characters, control keys and Ctrl letters, and a separate path handles the same bytes
 * typed with Alt. Bytes that fit no case yield kb::kNoKey.
 */
#include "platform/key_code_table.h"

#include <array>

#include "platform/input_event.h"

namespace kavelo {

namespace {

// One row per key, one column per shift state. The low byte is zero in every entry, since these
// keys carry no character.
struct NamedCodes {
  uint16_t plain;
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

// Indexed by NamedKey.
constexpr std::array<NamedCodes, 22> kNamedCodes = {{
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
}};

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kLastPrintable = 0x7E;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kEscape = 0x1B;

// Scan codes of the printable ASCII characters on a US PC keyboard, from 0x20 to 0x7E.
constexpr std::array<uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// The argument must lie in kFirstPrintable..kLastPrintable, as the index is not checked. 'a'
// (0x61) reads entry 0x41, which is 0x1E.
uint8_t ScanOf(uint8_t printable) {
  return kPrintableScan[printable - kFirstPrintable];
}

}  // namespace

// The tests run in order of precedence, so F1 with Ctrl and Shift gives 0x5E00, the Ctrl code. The
// key value indexes the table directly, so the rows must stay in the order of NamedKey.
uint16_t NamedKeyCode(NamedKey key, uint8_t shiftState) {
  const NamedCodes& codes = kNamedCodes[static_cast<std::size_t>(key)];
  if (shiftState & kShiftAlt) return codes.alt;
  if (shiftState & kShiftCtrl) return codes.ctrl;
  if (shiftState & (kShiftLeft | kShiftRight)) return codes.shift;
  return codes.plain;
}

uint16_t AsciiKeyCode(uint8_t byte, uint8_t* shiftState) {
  *shiftState = 0;
  if (byte >= kFirstPrintable && byte <= kLastPrintable) {
    // Both cases of a letter share a scan code and differ in the low byte: 'a' gives 0x1E61 and
    // 'A' gives 0x1E41.
    return static_cast<uint16_t>(ScanOf(byte) << 8 | byte);
  }
  // These bytes also lie in the Ctrl letter range, or next to it, and must be taken out first.
  // Otherwise 0x0D would come out as Ctrl-M, 0x320D, instead of Enter. They leave *shiftState at
  // 0.
  switch (byte) {
    case '\r':
      return kb::kEnter;
    case '\n':
      return kb::kCtrlEnter;
    case '\t':
      return kb::kTab;
    case '\b':
    case kDelete:
      return kb::kBack;
    case kEscape:
      return kb::kEsc;
    default:
      break;
  }
  *shiftState = kShiftCtrl;
  // Byte 1 becomes 'A' and byte 26 becomes 'Z'; CtrlLetter then puts the same number back into the
  // low byte, so 0x1A gives 0x2C1A.
  if (byte >= 1 && byte <= 26) return kb::CtrlLetter(static_cast<char>('A' + byte - 1));
  switch (byte) {
    case 0x00:
      return 0x0300;  // Ctrl-2 (Ctrl-@)
    case 0x1C:
      return 0x2B1C;  // Ctrl-Backslash
    case 0x1D:
      return 0x1B1D;  // Ctrl-]
    case 0x1E:
      return 0x071E;  // Ctrl-6 (Ctrl-^)
    case 0x1F:
      return 0x0C1F;  // Ctrl-Minus (Ctrl-_)
    // Bytes from 0x80 up end here, and the Ctrl bit set above is taken back because no key was
    // recognised.
    default:
      *shiftState = 0;
      return kb::kNoKey;
  }
}

uint16_t AltAsciiKeyCode(uint8_t byte) {
  if (uint16_t letter = kb::AltLetter(static_cast<char>(byte))) return letter;
  // Digits must be tried before the general scan code rule below, which would turn '1' into
  // 0x0200, the code of kAltSpace.
  if (uint16_t digit = kb::AltDigit(static_cast<char>(byte))) return digit;
  switch (byte) {
    case ' ':
      return kb::kAltSpace;
    case '-':
      return 0x8200;
    case '=':
      return 0x8300;
    case '\r':
      return 0x1C00;
    case '\t':
      return 0xA500;
    case '\b':
    case kDelete:
      return 0x0E00;
    case kEscape:
      return 0x0100;
    default:
      break;
  }
  // The remaining punctuation keeps its scan code and drops the character: ';' gives 0x2700.
  if (byte >= kFirstPrintable && byte <= kLastPrintable) {
    return static_cast<uint16_t>(ScanOf(byte) << 8);
  }
  return kb::kNoKey;
}

}  // namespace kavelo
