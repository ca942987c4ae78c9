#pragma once
// The key strings a terminal's terminfo entry defines, as a table the input decoder reads
// before its built-in sequences: function keys F1 to F12 with their Shift, Ctrl, Ctrl+Shift,
// Alt and Alt+Shift forms (kf1 to kf72 in the xterm numbering: kf13 is Shift-F1, kf25
// Ctrl-F1, kf37 Ctrl-Shift-F1, kf49 Alt-F1, kf61 Alt-Shift-F1), the cursor keys, Home, End,
// PgUp, PgDn, Insert and Delete, their shifted forms (kLFT, kHOM, kri, ...) and, where the
// entry has them, the extended names with a modifier digit (kUP5 is Ctrl-Up, kDC3 Alt-Del).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code_table.h"

namespace kavelo {

// One capability: its terminfo name and the key it stands for.
struct KeyCapability {
  std::string name;
  NamedKey key;
  uint8_t shiftState;  // kShift* bits
};

// One key string of a terminal.
struct TerminalKey {
  std::string bytes;
  NamedKey key;
  uint8_t shiftState;
};

// Every capability the table looks for, in the order the first one wins when two give the
// same string.
const std::vector<KeyCapability>& KeyCapabilities();

// The table from a lookup of capability strings (lookup returns "" for a missing one): the
// strings that start with Esc and are at least two bytes long (a terminal's own single bytes,
// such as Backspace, stay with the built-in table), each string once.
std::vector<TerminalKey> TerminalKeysOf(std::string (*lookup)(const char* name));

// The table of the terminal ncurses has set up (the current terminfo entry, tigetstr).
std::vector<TerminalKey> TerminalKeysFromTerminfo();

}  // namespace kavelo
