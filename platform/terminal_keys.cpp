#include "platform/terminal_keys.h"

#include <set>

#include "platform/input_event.h"

// After the program's headers: term.h names its capabilities as macros.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace kavelo {

namespace {

constexpr int kFunctionKeys = 12;
constexpr char kEsc = '\x1b';
constexpr std::size_t kMinLength = 2;

// The modifier groups of the function keys in the xterm numbering, twelve keys each.
constexpr uint8_t kFunctionGroups[] = {
    0, kShiftLeft, kShiftCtrl, kShiftCtrl | kShiftLeft, kShiftAlt, kShiftAlt | kShiftLeft,
};

// The modifier digits of the extended names: 3 Alt, 4 Alt+Shift, 5 Ctrl, 6 Ctrl+Shift, 7
// Ctrl+Alt (xterm's modifier parameter; 2, Shift alone, is the name without a digit).
constexpr int kFirstDigit = 3;
constexpr int kLastDigit = 7;

// The shift state of a modifier digit.
uint8_t ShiftOfDigit(int digit) {
  const int bits = digit - 1;
  uint8_t shift = 0;
  if (bits & 1) shift |= kShiftLeft;
  if (bits & 2) shift |= kShiftAlt;
  if (bits & 4) shift |= kShiftCtrl;
  return shift;
}

std::vector<KeyCapability> MakeCapabilities() {
  std::vector<KeyCapability> caps;
  const struct {
    const char* plain;
    const char* shifted;
    const char* extended;  // the base of the names with a modifier digit
    NamedKey key;
  } kEditing[] = {
      {"kcuu1", "kri", "kUP", NamedKey::kUp},     {"kcud1", "kind", "kDN", NamedKey::kDown},
      {"kcub1", "kLFT", "kLFT", NamedKey::kLeft}, {"kcuf1", "kRIT", "kRIT", NamedKey::kRight},
      {"khome", "kHOM", "kHOM", NamedKey::kHome}, {"kend", "kEND", "kEND", NamedKey::kEnd},
      {"kpp", "kPRV", "kPRV", NamedKey::kPgUp},   {"knp", "kNXT", "kNXT", NamedKey::kPgDn},
      {"kich1", "kIC", "kIC", NamedKey::kIns},    {"kdch1", "kDC", "kDC", NamedKey::kDel},
  };
  for (const auto& e : kEditing) caps.push_back({e.plain, e.key, 0});
  for (const auto& e : kEditing) caps.push_back({e.shifted, e.key, kShiftLeft});
  caps.push_back({"kUP", NamedKey::kUp, kShiftLeft});
  caps.push_back({"kDN", NamedKey::kDown, kShiftLeft});
  for (int digit = kFirstDigit; digit <= kLastDigit; ++digit) {
    for (const auto& e : kEditing) {
      caps.push_back({std::string(e.extended) + std::to_string(digit), e.key, ShiftOfDigit(digit)});
    }
  }
  int number = 1;
  for (uint8_t shift : kFunctionGroups) {
    for (int f = 0; f < kFunctionKeys; ++f, ++number) {
      caps.push_back({"kf" + std::to_string(number),
                      static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + f), shift});
    }
  }
  return caps;
}

std::string TigetstrOf(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
  return std::string(value);
}

}  // namespace

const std::vector<KeyCapability>& KeyCapabilities() {
  static const std::vector<KeyCapability> caps = MakeCapabilities();
  return caps;
}

std::vector<TerminalKey> TerminalKeysOf(std::string (*lookup)(const char* name)) {
  std::vector<TerminalKey> keys;
  std::set<std::string> seen;
  for (const KeyCapability& cap : KeyCapabilities()) {
    std::string bytes = lookup(cap.name.c_str());
    if (bytes.size() < kMinLength || bytes[0] != kEsc) continue;
    if (!seen.insert(bytes).second) continue;
    keys.push_back({bytes, cap.key, cap.shiftState});
  }
  return keys;
}

std::vector<TerminalKey> TerminalKeysFromTerminfo() {
  return TerminalKeysOf(TigetstrOf);
}

}  // namespace kavelo
