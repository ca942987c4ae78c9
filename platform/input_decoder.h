#pragma once
// InputDecoder: turns the bytes a terminal sends into input events. It looks first in the
// terminal's own key strings (SetTerminalKeys, from terminfo), then in the key
// sequences of xterm-compatible terminals that it knows by heart (CSI and SS3 forms of the cursor,
// editing and function keys with their modifiers, the Linux console's F1 to F5), Esc followed by a
// key as that key with Alt, control characters as Ctrl keys, UTF-8 characters (converted to code
// page 437; a character that code page 437 lacks is dropped and asks for the bell), and mouse
// reports in the SGR form (1006, any column) and the legacy X10 form.
//
// The decoder is fed bytes and a monotonic time in milliseconds; it owns no file and no
// clock, so a test drives it completely. A sequence that is still incomplete waits up to
// the Esc delay (esc_delay.h) for its next byte; then Tick resolves it: a lone Esc is the Esc key,
// Esc with one byte is that byte with Alt, anything else cut off is dropped. Unknown or broken
// sequences are dropped; no input makes it fail or keep bytes without end.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/esc_delay.h"
#include "platform/input_event.h"
#include "platform/mouse_tracker.h"
#include "platform/terminal_keys.h"

namespace kavelo {

class InputDecoder {
 public:
  static constexpr int64_t kNoDeadline = INT64_MAX;
  // A sequence that grows past this many bytes is garbage and dropped.
  static constexpr std::size_t kMaxSequence = 32;

  // escDelayMs: how long an incomplete sequence waits for its next byte.
  explicit InputDecoder(int64_t escDelayMs = kDefaultEscDelayMs) : escDelayMs_(escDelayMs) {}
  InputDecoder(const InputDecoder&) = delete;
  InputDecoder& operator=(const InputDecoder&) = delete;

  // Takes bytes that arrived at nowMs and decodes every complete sequence among them.
  void Feed(std::string_view bytes, int64_t nowMs);
  int64_t EscDelayMs() const { return escDelayMs_; }
  // The terminal's own key strings (terminal_keys.h), read before the built-in sequences; a
  // string that is the start of one of them waits for the rest as an incomplete sequence does.
  void SetTerminalKeys(std::vector<TerminalKey> keys);
  // Resolves what waits for the time: an incomplete sequence older than the Esc delay, a mouse
  // auto-repeat that is due.
  void Tick(int64_t nowMs);
  // Takes the next decoded event; false when there is none.
  bool Next(InputEvent& event);
  // When Tick next has something to do; kNoDeadline when nothing waits.
  int64_t Deadline() const;
  // The number of characters dropped for want of a code page 437 form since the last call;
  // the caller rings the bell for them.
  int TakeBells();

 private:
  enum class Status : uint8_t { kDone, kIncomplete };
  // Decodes one sequence at the start of s. kDone: *used bytes were taken (at least one),
  // with or without an event. kIncomplete: s is the start of a longer sequence.
  Status DecodeOne(std::string_view s, std::size_t* used, int64_t nowMs);
  // The terminal key string at the start of s: kDone with the key pushed (extraShift added),
  // kIncomplete when s is the start of one; false when neither.
  bool DecodeTerminalKey(std::string_view s, std::size_t* used, uint8_t extraShift, Status* status);
  Status DecodeAfterEsc(std::string_view s, std::size_t* used, int64_t nowMs);
  Status DecodeCsi(std::string_view s, std::size_t* used, uint8_t extraShift, int64_t nowMs);
  Status DecodeSs3(std::string_view s, std::size_t* used, uint8_t extraShift);
  Status DecodeUtf8(std::string_view s, std::size_t* used, uint8_t extraShift);
  void DecodePending(int64_t nowMs);
  void PushKey(uint16_t keyCode, uint8_t shiftState);

  int64_t escDelayMs_;
  std::vector<TerminalKey> terminalKeys_;
  std::string pending_;
  int64_t pendingSinceMs_ = 0;
  std::deque<InputEvent> events_;
  MouseTracker mouse_;
  int bells_ = 0;
};

}  // namespace kavelo
