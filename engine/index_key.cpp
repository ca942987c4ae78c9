/*
 * Turns a name text into an index path with option flags, and a key text into its Soundex or
 * descending form. ParseIndexName takes the option words out before it completes the path. The two
 * transform functions act on such flags, with Soundex taking precedence over descending order.
 */
#include "engine/index_key.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace kavelo {

namespace {

char UpperAZ(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Removes every occurrence of word (with its leading blank); true when it was there.
bool TakeWord(std::string& text, const std::string& word) {
  bool found = false;
  // The search restarts at the front after each erase, so repeated words go as well.
  for (auto pos = text.find(word); pos != std::string::npos; pos = text.find(word)) {
    text.erase(pos, word.size());
    found = true;
  }
  return found;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Soundex digit of an upper-case letter A-Z.
char SoundexDigit(char c) {
  static constexpr char kDigits[] = "01230120022455012623010202";
  return kDigits[c - 'A'];
}

bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

IndexName ParseIndexName(const std::string& nameText) {
  IndexName result;
  std::string text = nameText;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return result;
  for (char& c : text) c = UpperAZ(c);
  text = " " + text;  // so that an option word at the very start is found as well
  result.noCache = TakeWord(text, " NOCACHE");
  result.soundex = TakeWord(text, " SOUNDEX");
  result.descending = TakeWord(text, " DESCENDING");
  std::string name = Trim(text);
  result.name = name;
  if (name.empty()) return result;
  auto slash = name.rfind('/');
  auto dot = name.rfind('.');
  // A dot counts as an extension only behind the last slash: /A.B/CDNR becomes /A.B/CDNR.IND,
  // while CDNR.X stays as it is.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".IND";
  if (name.front() != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) name = std::string(cwd) + "/" + name;
  }
  result.path = name;
  return result;
}

std::string Soundex(const std::string& text) {
  std::string code;
  if (text.empty()) return "0000";
  char first = UpperAZ(text[0]);
  code += first;
  char previous = IsUpperLetter(first) ? SoundexDigit(first) : '0';
  for (std::size_t i = 1; i < text.size() && code.size() < 4; ++i) {
    char c = UpperAZ(text[i]);
    if (!IsUpperLetter(c)) continue;
    char digit = SoundexDigit(c);
    if (digit != previous && digit != '0') code += digit;
    // Vowels have digit 0 and reset this, so equal digits count again after a vowel but not side
    // by side: Tymczak gives T522, with CZ coded once and K again after the A. Characters that are
    // not letters leave it alone.
    previous = digit;
  }
  code.resize(4, '0');
  return code;
}

std::string TransformKey(const std::string& text, bool soundex, bool descending) {
  if (soundex) return Soundex(text);
  if (!descending) return text;
  std::string out = text;
  for (char& c : out) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return out;
}

}  // namespace kavelo

namespace kavelo {

// Without options the result is text itself and lives only as long as that does; otherwise it
// points into room. Complementing works byte by byte at the same index, which lets text start at
// room.bytes, and stops at the 255 bytes room can hold.
std::string_view TransformKeyInto(std::string_view text, bool soundex, bool descending,
                                  KeyText& room) {
  if (soundex) {
    std::string code = Soundex(std::string(text));
    std::memcpy(room.bytes, code.data(), code.size());
    return std::string_view(room.bytes, code.size());
  }
  if (!descending) return text;
  std::size_t n = std::min(text.size(), kMaxKeyText);
  for (std::size_t i = 0; i < n; ++i) {
    room.bytes[i] = static_cast<char>(~static_cast<unsigned char>(text[i]));
  }
  return std::string_view(room.bytes, n);
}

}  // namespace kavelo
