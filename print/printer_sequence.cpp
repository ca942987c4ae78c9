/*
 * Decodes the printer notation into bytes and checks it for the dialog. Both functions trim the
 * text and step from one "#" to the next, but decoding passes over a bad code silently, while the
 * check reports the first one.
 */
#include "print/printer_sequence.h"

#include <algorithm>

#include "engine/text_routines.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

constexpr char kCodeMark = '#';
constexpr std::size_t kCodeLength = 3;  // "#" and two digits
constexpr std::size_t kMaxResult = 255;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when text holds a code at at: "#" and two digits.
bool CodeAt(std::string_view text, std::size_t at) {
  // The length is tested first, so the digit tests stay inside the text.
  return at + kCodeLength <= text.size() && text[at] == kCodeMark && IsDigit(text[at + 1]) &&
         IsDigit(text[at + 2]);
}

char CodeByte(std::string_view text, std::size_t at) {
  // Only valid where CodeAt holds: "#27" gives 2 * 10 + 7 = 27.
  return static_cast<char>((text[at + 1] - '0') * 10 + (text[at + 2] - '0'));
}

std::string Trimmed(std::string_view setting) {
  return LTrim(RTrim(setting));
}

}  // namespace

std::string DecodeControlSequence(std::string_view setting) {
  const std::string text = Trimmed(setting);
  std::string out;
  std::size_t at = text.find(kCodeMark);
  // Counts every "#", a bad code too, towards the limit. "#27E#15" gives byte 27, "E" and byte 15.
  for (std::size_t codes = 0; at != std::string::npos && codes < kMaxSequenceCodes; ++codes) {
    const std::size_t next = text.find(kCodeMark, at + 1);
    if (CodeAt(text, at)) {
      out += CodeByte(text, at);
      const std::size_t tailStart = at + kCodeLength;
      const std::size_t tailEnd = next == std::string::npos ? text.size() : next;
      // Cannot go below zero: CodeAt has found two digits after the "#", so the next "#" is at
      // least three places on.
      std::size_t tailLength = tailEnd - tailStart;
      // The characters after a code that another code follows: only the first ten.
      if (next != std::string::npos) tailLength = std::min(tailLength, kMaxCharsBetweenCodes);
      out.append(text, tailStart, tailLength);
    }
    at = next;
  }
  // Only the characters after the last code have no limit of their own, so a long tail is what
  // gets cut here.
  if (out.size() > kMaxResult) out.resize(kMaxResult);
  return out;
}

std::string ControlSequenceProblem(std::string_view setting, std::string_view name) {
  const std::string text = Trimmed(setting);
  if (text.empty()) return std::string();
  if (text.front() != kCodeMark) return std::string(name) + " muss mit # beginnen!";
  std::size_t codes = 0;
  for (std::size_t at = text.find(kCodeMark); at != std::string::npos;
       at = text.find(kCodeMark, at + 1)) {
    if (!CodeAt(text, at)) {
      return std::string(name) + ": Code " + text.substr(at, kCodeLength) +
             " ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp;
    }
    ++codes;
  }
  if (codes > kMaxSequenceCodes) return std::string(name) + ": höchstens 10 Codes!"_cp;
  return std::string();
}

}  // namespace kavelo
