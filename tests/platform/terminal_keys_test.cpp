// The key strings of real terminfo entries, as infocmp shows them, reach the program as the
// keys they stand for: the table read through ncurses holds them, and the decoder turns each
// into the key code of its capability.

#include "platform/terminal_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/input_decoder.h"

// After the program's headers: term.h names its capabilities as macros.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kavelo {
namespace {

constexpr int64_t kLater = 1000;  // well past the Esc delay

// The terminals people use; those the installed terminfo lacks are left out.
constexpr const char* kTerminals[] = {
    "xterm-256color", "rxvt-unicode-256color", "linux",     "screen-256color",
    "tmux-256color",  "st-256color",           "alacritty", "foot",
    "kitty",
};

// A string capability's value as infocmp writes it: \E, ^X, \^, \\, \, , \:, \s, \0 and
// octal \NNN, \n \r \t \b \f.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      char n = text[++i];
      out += n == '?' ? '\x7f' : static_cast<char>(n & 0x1F);
    } else if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      switch (n) {
        case 'E':
        case 'e':
          out += '\x1b';
          break;
        case 's':
          out += ' ';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        default:
          if (n >= '0' && n <= '7') {
            int value = n - '0';
            for (int k = 0;
                 k < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k) {
              value = value * 8 + (text[++i] - '0');
            }
            out += value == 0 ? '\x80' : static_cast<char>(value);
          } else {
            out += n;
          }
      }
    } else {
      out += c;
    }
  }
  return out;
}

// The string capabilities of a terminal from `infocmp -1 -x`; empty when it has no entry.
std::map<std::string, std::string> InfocmpStrings(const std::string& terminal) {
  std::map<std::string, std::string> caps;
  const std::string command = "infocmp -1 -x " + terminal + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return caps;
  std::string all;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    all.append(buffer, n);
  }
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    start = end + 1;
    if (line.empty() || (line[0] != '\t' && line[0] != ' ')) continue;
    line.erase(0, line.find_first_not_of(" \t"));
    if (!line.empty() && line.back() == ',') line.pop_back();
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    caps[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
  }
  return caps;
}

// The key strings of a terminal as ncurses reads them (setupterm on /dev/null).
std::vector<TerminalKey> NcursesKeys(const std::string& terminal) {
  int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int error = 0;
  TERMINAL* before = cur_term;
  std::vector<TerminalKey> keys;
  if (setupterm(terminal.c_str(), fd, &error) == OK) {
    keys = TerminalKeysFromTerminfo();
    del_curterm(cur_term);
  }
  set_curterm(before);
  ::close(fd);
  return keys;
}

TEST(TerminalKeys, EveryKeyOfTheTerminalsArrivesAsItsCapabilitysKey) {
  int terminalsSeen = 0;
  for (const char* terminal : kTerminals) {
    const std::map<std::string, std::string> caps = InfocmpStrings(terminal);
    if (caps.empty()) continue;  // not in this terminfo database
    SCOPED_TRACE(terminal);
    ++terminalsSeen;
    const std::vector<TerminalKey> keys = NcursesKeys(terminal);
    InputDecoder decoder;
    decoder.SetTerminalKeys(keys);
    std::set<std::string> seen;
    int checked = 0;
    for (const KeyCapability& cap : KeyCapabilities()) {
      auto it = caps.find(cap.name);
      if (it == caps.end() || it->second.size() < 2 || it->second[0] != '\x1b') continue;
      if (!seen.insert(it->second).second) continue;  // an earlier capability has the string
      SCOPED_TRACE(cap.name);
      bool inTable = false;
      for (const TerminalKey& key : keys) {
        inTable = inTable || (key.bytes == it->second && key.key == cap.key &&
                              key.shiftState == cap.shiftState);
      }
      EXPECT_TRUE(inTable);
      decoder.Feed(it->second, 0);
      decoder.Tick(kLater);
      InputEvent e;
      ASSERT_TRUE(decoder.Next(e));
      EXPECT_EQ(e.kind, InputKind::kKeyDown);
      EXPECT_EQ(e.keyCode, NamedKeyCode(cap.key, cap.shiftState));
      EXPECT_FALSE(decoder.Next(e));
      ++checked;
    }
    // Every entry has at least the four cursor keys and F1 to F10.
    EXPECT_GE(checked, 14);
  }
  EXPECT_GE(terminalsSeen, 8);
}

// Keys a built-in table does not know: rxvt's shifted cursor and editing keys, st's Insert.
TEST(TerminalKeys, TerminalStringsBeyondTheBuiltInTableAreKeys) {
  struct Case {
    const char* bytes;
    uint16_t keyCode;
  };
  InputDecoder plain;
  InputDecoder withTable;
  withTable.SetTerminalKeys({{"\x1b[d", NamedKey::kLeft, kShiftLeft},
                             {"\x1b[7$", NamedKey::kHome, kShiftLeft},
                             {"\x1bOa", NamedKey::kUp, kShiftCtrl},
                             {"\x1b[4h", NamedKey::kIns, 0},
                             {"\x1b[25~", NamedKey::kF1, kShiftLeft}});
  for (Case c : {Case{"\x1b[d", 0x4B00}, Case{"\x1b[7$", 0x4700}, Case{"\x1bOa", 0x8D00},
                 Case{"\x1b[4h", 0x5200}, Case{"\x1b[25~", kb::kShiftF1}}) {
    SCOPED_TRACE(c.bytes + 1);
    InputEvent e;
    plain.Feed(c.bytes, 0);
    plain.Tick(kLater);
    EXPECT_FALSE(plain.Next(e) && e.keyCode == c.keyCode);
    while (plain.Next(e)) {
    }
    // Byte by byte: the start of a string waits for the rest.
    for (const char* p = c.bytes; *p != '\0'; ++p) withTable.Feed(std::string_view(p, 1), 0);
    ASSERT_TRUE(withTable.Next(e));
    EXPECT_EQ(e.keyCode, c.keyCode);
    EXPECT_FALSE(withTable.Next(e));
  }
  // With Esc before it, the key has Alt.
  InputEvent e;
  withTable.Feed("\x1b\x1b[d", 0);
  ASSERT_TRUE(withTable.Next(e));
  EXPECT_EQ(e.keyCode, NamedKeyCode(NamedKey::kLeft, kShiftAlt | kShiftLeft));
}

}  // namespace
}  // namespace kavelo
