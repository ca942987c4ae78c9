/*
 * Bytes are queued in pending_ by Feed, and DecodePending cuts them into sequences from the front,
 * leaving an unfinished tail for the next Feed or for Tick. DecodeOne chooses a decoder by the
 * first byte; after Esc the terminal's own strings are tried before the built-in CSI and SS3
 * forms. The decoders report through *used how far to advance, so dropped input still moves the
 * queue forward. Keys reach events_ through PushKey, while mouse reports pass through mouse_,
 * which is handed the same queue, so Next returns both kinds in order. The caller has to call Tick
 * once Deadline is reached, or a lone Esc would stay pending until more bytes came.
 */
#include "platform/input_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_code_table.h"

namespace kavelo {

namespace {

constexpr char kEsc = '\x1b';
constexpr int kMaxParams = 8;
// Parameters are clamped here, which keeps the multiplication by ten in ParseParams far from int
// overflow however many digits arrive.
constexpr int kMaxParamValue = 9999;

// Legacy mouse reports add this to the button code and to both coordinates.
constexpr int kX10Offset = 32;
constexpr std::size_t kX10Length = 6;  // ESC [ M button column row

// Bits of a mouse report's button code.
constexpr int kMouseButtonBits = 0x03;
constexpr int kMouseShiftBit = 0x04;
constexpr int kMouseMetaBit = 0x08;
constexpr int kMouseCtrlBit = 0x10;
constexpr int kMouseMotionBit = 0x20;
constexpr int kMouseWheelBit = 0x40;
constexpr int kMouseExtraBit = 0x80;
constexpr int kMouseNoButton = 3;

// Bits of a key sequence's modifier parameter, less one.
constexpr int kModShift = 0x01;
constexpr int kModAlt = 0x02;
constexpr int kModCtrl = 0x04;
constexpr int kModMeta = 0x08;

// The cast matters where char is signed: 0xC3 would otherwise compare as a negative number and
// fail the range tests for UTF-8 and sequence bytes.
uint8_t Byte(std::string_view s, std::size_t i) {
  return static_cast<uint8_t>(s[i]);
}

// The parameter is one more than the modifier bits: 6 gives 5, which is Shift and Ctrl. Values
// below 2, including the 0 of an empty parameter, mean no modifier. Alt and Meta both become
// kShiftAlt.
uint8_t ShiftFromModifier(int param) {
  if (param < 2) return 0;
  int bits = param - 1;
  uint8_t shift = 0;
  if (bits & kModShift) shift |= kShiftLeft;
  if (bits & (kModAlt | kModMeta)) shift |= kShiftAlt;
  if (bits & kModCtrl) shift |= kShiftCtrl;
  return shift;
}

struct CsiParams {
  char marker = 0;  // a private marker such as '<' or '?', or 0
  std::array<int, kMaxParams> value{};
  int count = 0;
  // The fallback stands in for a parameter that was not sent; one sent empty before a separator is
  // stored as 0 and returned as 0.
  int At(int i, int fallback) const {
    return i < count ? value[static_cast<std::size_t>(i)] : fallback;
  }
};

// Reads the parameter bytes (0x30 to 0x3F) of a control sequence.
CsiParams ParseParams(std::string_view text) {
  CsiParams p;
  std::size_t i = 0;
  // The caller passes bytes 0x30 to 0x3F, so whatever lies above ';' is one of '<', '=', '>' and
  // '?'.
  if (!text.empty() && (text[0] < '0' || text[0] > ';')) p.marker = text[i++];
  bool inNumber = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!inNumber) {
        // Parameters past the eighth are ignored; the caller has already measured the sequence, so
        // stopping early leaves no bytes behind.
        if (p.count == kMaxParams) break;
        p.value[static_cast<std::size_t>(p.count++)] = 0;
        inNumber = true;
      }
      int& v = p.value[static_cast<std::size_t>(p.count - 1)];
      v = std::min(kMaxParamValue, v * 10 + (c - '0'));
    } else {
      // A separator with no digits before it stands for an empty parameter: ";5" gives 0 and 5,
      // while "1;" gives just 1. A ':' separates in the same way as ';'.
      if (!inNumber) {
        if (p.count == kMaxParams) break;
        p.value[static_cast<std::size_t>(p.count++)] = 0;
      }
      inNumber = false;
    }
  }
  return p;
}

// Shared by the CSI and SS3 forms, which use the same final letters. On false *key is left unset,
// so callers must test the result before reading it.
bool NamedKeyOfFinal(char final, NamedKey* key) {
  switch (final) {
    case 'A':
      *key = NamedKey::kUp;
      return true;
    case 'B':
      *key = NamedKey::kDown;
      return true;
    case 'C':
      *key = NamedKey::kRight;
      return true;
    case 'D':
      *key = NamedKey::kLeft;
      return true;
    case 'H':
      *key = NamedKey::kHome;
      return true;
    case 'F':
      *key = NamedKey::kEnd;
      return true;
    case 'P':
      *key = NamedKey::kF1;
      return true;
    case 'Q':
      *key = NamedKey::kF2;
      return true;
    case 'R':
      *key = NamedKey::kF3;
      return true;
    case 'S':
      *key = NamedKey::kF4;
      return true;
    default:
      return false;
  }
}

// The key of "CSI number ~".
bool NamedKeyOfTilde(int number, NamedKey* key) {
  switch (number) {
    case 1:
    case 7:
      *key = NamedKey::kHome;
      return true;
    case 2:
      *key = NamedKey::kIns;
      return true;
    case 3:
      *key = NamedKey::kDel;
      return true;
    case 4:
    case 8:
      *key = NamedKey::kEnd;
      return true;
    case 5:
      *key = NamedKey::kPgUp;
      return true;
    case 6:
      *key = NamedKey::kPgDn;
      return true;
    case 23:
      *key = NamedKey::kF11;
      return true;
    case 24:
      *key = NamedKey::kF12;
      return true;
    default:
      break;
  }
  // The numbers have gaps at 16 and 22, hence two ranges; both rely on the function keys being
  // consecutive in NamedKey. For example, 20 is three past 17 and so gives F9.
  if (number >= 11 && number <= 15) {
    *key = static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + number - 11);
    return true;
  }
  if (number >= 17 && number <= 21) {
    *key = static_cast<NamedKey>(static_cast<int>(NamedKey::kF6) + number - 17);
    return true;
  }
  return false;
}

// A mouse report from its button code and 1-based cell; sgrRelease for the SGR form's 'm'.
bool MakeMouseReport(int code, int column, int row, bool sgrRelease, MouseReport* report) {
  // Cells become 0-based. The clamp also catches legacy coordinate bytes below 33, which would
  // otherwise give a negative cell.
  report->where = {std::max(0, column - 1), std::max(0, row - 1)};
  report->shiftState = 0;
  if (code & kMouseShiftBit) report->shiftState |= kShiftLeft;
  if (code & kMouseMetaBit) report->shiftState |= kShiftAlt;
  if (code & kMouseCtrlBit) report->shiftState |= kShiftCtrl;
  int bits = code & kMouseButtonBits;
  // The wheel is tested first because its low bits mean a direction, not a button: 64 is up, 65 is
  // down, and 66 and 67 are refused.
  if (code & kMouseWheelBit) {
    if (bits > 1 || sgrRelease) return false;  // sideways wheel; wheel "releases"
    report->action = bits == 0 ? MouseReport::Action::kWheelUp : MouseReport::Action::kWheelDown;
    report->button = 0;
    return true;
  }
  // Indexed by the report's button number, whose order is left, middle, right; the kMouse masks
  // number right before middle.
  static constexpr uint8_t kMainButtons[3] = {kMouseLeft, kMouseMiddle, kMouseRight};
  static constexpr uint8_t kExtraButtons[2] = {kMouseBack, kMouseForward};
  uint8_t button = 0;
  if (code & kMouseExtraBit) {
    if (bits > 1) return false;
    button = kExtraButtons[bits];
  } else if (bits != kMouseNoButton) {
    button = kMainButtons[bits];
  }
  // Motion is tested before release because moving without a button also carries button bits 3:
  // code 35 is 32 + 3, a move and not a release. A legacy release does not say which button went
  // up, so button stays 0, whereas the SGR form keeps it.
  if (code & kMouseMotionBit) {
    report->action = MouseReport::Action::kMotion;
  } else if (sgrRelease || bits == kMouseNoButton) {
    report->action = MouseReport::Action::kRelease;
  } else {
    report->action = MouseReport::Action::kPress;
  }
  report->button = button;
  return true;
}

}  // namespace

void InputDecoder::PushKey(uint16_t keyCode, uint8_t shiftState) {
  // Lets callers pass on the result of a table lookup unchecked; bytes without a key code are
  // consumed without an event.
  if (keyCode == kb::kNoKey) return;
  InputEvent e;
  e.kind = InputKind::kKeyDown;
  e.keyCode = keyCode;
  e.shiftState = shiftState;
  events_.push_back(e);
}

void InputDecoder::SetTerminalKeys(std::vector<TerminalKey> keys) {
  terminalKeys_ = std::move(keys);
}

bool InputDecoder::DecodeTerminalKey(std::string_view s, std::size_t* used, uint8_t extraShift,
                                     Status* status) {
  // The longest complete match wins, but a longer string that could still follow takes precedence
  // over it: with both ESC O and ESC O P listed, the input ESC O waits. On false neither *used nor
  // *status is written, and the caller goes on to the built-in forms.
  const TerminalKey* match = nullptr;
  bool prefix = false;
  for (const TerminalKey& key : terminalKeys_) {
    if (s.substr(0, key.bytes.size()) == key.bytes) {
      if (match == nullptr || key.bytes.size() > match->bytes.size()) match = &key;
    } else if (s.size() < key.bytes.size() && key.bytes.compare(0, s.size(), s) == 0) {
      prefix = true;
    }
  }
  if (prefix) {
    *status = Status::kIncomplete;
    return true;
  }
  if (match == nullptr) return false;
  const auto shift = static_cast<uint8_t>(match->shiftState | extraShift);
  PushKey(NamedKeyCode(match->key, shift), shift);
  *used = match->bytes.size();
  *status = Status::kDone;
  return true;
}

void InputDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  // An empty feed must not restart the wait of a pending sequence, since the next lines move its
  // start to nowMs.
  if (bytes.empty()) return;
  pending_.append(bytes);
  pendingSinceMs_ = nowMs;
  DecodePending(nowMs);
}

// Consumed bytes are erased once, after the loop, because rest points into pending_ and an earlier
// erase would invalidate it. Events decoded before an overlong tail is thrown away are kept.
void InputDecoder::DecodePending(int64_t nowMs) {
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    std::string_view rest(pending_.data() + pos, pending_.size() - pos);
    std::size_t used = 0;
    if (DecodeOne(rest, &used, nowMs) == Status::kIncomplete) {
      // What is left is the start of one sequence; one that long is garbage.
      if (rest.size() > kMaxSequence) pos = pending_.size();
      break;
    }
    pos += used;
  }
  pending_.erase(0, pos);
}

InputDecoder::Status InputDecoder::DecodeOne(std::string_view s, std::size_t* used, int64_t nowMs) {
  uint8_t b = Byte(s, 0);
  if (b == static_cast<uint8_t>(kEsc)) {
    // Esc may be the key itself or the start of a sequence; Tick decides when nothing follows in
    // time.
    if (s.size() == 1) return Status::kIncomplete;
    Status status;
    if (DecodeTerminalKey(s, used, 0, &status)) return status;
    return DecodeAfterEsc(s, used, nowMs);
  }
  if (b >= 0x80) return DecodeUtf8(s, used, 0);
  uint8_t shift = 0;
  uint16_t code = AsciiKeyCode(b, &shift);
  PushKey(code, shift);
  *used = 1;
  return Status::kDone;
}

InputDecoder::Status InputDecoder::DecodeAfterEsc(std::string_view s, std::size_t* used,
                                                  int64_t nowMs) {
  char c = s[1];
  if (c == '[') return DecodeCsi(s, used, 0, nowMs);
  if (c == 'O') return DecodeSs3(s, used, 0);
  if (c == kEsc) {
    // Esc before a key sequence is that key with Alt; two Esc alone are Alt-Esc.
    if (s.size() == 2) return Status::kIncomplete;
    // From here the second Esc is treated as the start of the sequence, so the inner decoders
    // count from it and the first Esc is added to *used afterwards. ESC ESC [ A thus takes four
    // bytes and gives Up with Alt. On kIncomplete the value of *used does not matter, as
    // DecodePending ignores it.
    std::string_view inner = s.substr(1);
    Status status = Status::kDone;
    if (DecodeTerminalKey(inner, used, kShiftAlt, &status)) {
      if (status == Status::kDone) *used += 1;
      return status;
    }
    if (inner[1] == '[') {
      status = DecodeCsi(inner, used, kShiftAlt, nowMs);
    } else if (inner[1] == 'O') {
      status = DecodeSs3(inner, used, kShiftAlt);
    } else {
      // The third byte starts no key sequence, so it is not consumed: the two Esc make one key and
      // that byte is decoded next.
      PushKey(AltAsciiKeyCode(static_cast<uint8_t>(kEsc)), kShiftAlt);
      *used = 1;
    }
    *used += 1;
    return status;
  }
  auto b = static_cast<uint8_t>(c);
  if (b >= 0x80) {
    Status status = DecodeUtf8(s.substr(1), used, kShiftAlt);
    *used += 1;
    return status;
  }
  // Where no Alt code exists, the plain key code is sent with the Alt bit set, so the key is not
  // lost.
  if (uint16_t code = AltAsciiKeyCode(b)) {
    PushKey(code, kShiftAlt);
  } else {
    uint8_t shift = 0;
    uint16_t plain = AsciiKeyCode(b, &shift);
    PushKey(plain, static_cast<uint8_t>(shift | kShiftAlt));
  }
  *used = 2;
  return Status::kDone;
}

InputDecoder::Status InputDecoder::DecodeCsi(std::string_view s, std::size_t* used,
                                             uint8_t extraShift, int64_t nowMs) {
  constexpr std::size_t kBody = 2;  // after ESC [
  if (s.size() <= kBody) return Status::kIncomplete;
  if (s[kBody] == 'M') {
    // Legacy mouse report: three raw bytes follow, each offset by 32.
    if (s.size() < kX10Length) return Status::kIncomplete;
    *used = kX10Length;
    MouseReport report;
    int code = Byte(s, 3) - kX10Offset;
    // The six bytes are consumed even when the button byte is below 32 or the report is refused;
    // otherwise the coordinate bytes would come out as typed characters.
    if (code >= 0 &&
        MakeMouseReport(code, Byte(s, 4) - kX10Offset, Byte(s, 5) - kX10Offset, false, &report)) {
      mouse_.Report(report, nowMs, events_);
    }
    return Status::kDone;
  }
  if (s[kBody] == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (s.size() <= kBody + 1) return Status::kIncomplete;
    char f = s[kBody + 1];
    // A byte of 0x80 or more fails one of the two tests whether char is signed or not. It is left
    // unread and decoded afresh, as is a control byte such as a new Esc.
    if (f < ' ' || f > '~') {
      *used = kBody + 1;
      return Status::kDone;
    }
    *used = kBody + 2;
    if (f >= 'A' && f <= 'E') {
      auto key = static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + (f - 'A'));
      PushKey(NamedKeyCode(key, extraShift), extraShift);
    }
    return Status::kDone;
  }
  // Parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
  std::size_t i = kBody;
  while (i < s.size() && Byte(s, i) >= 0x30 && Byte(s, i) <= 0x3F) ++i;
  std::size_t paramEnd = i;
  while (i < s.size() && Byte(s, i) >= 0x20 && Byte(s, i) <= 0x2F) ++i;
  if (i == s.size()) return Status::kIncomplete;
  uint8_t final = Byte(s, i);
  if (final < 0x40 || final > 0x7E) {
    // A byte that cannot be in a sequence ends it; the byte itself is read afresh.
    *used = i;
    return Status::kDone;
  }
  *used = i + 1;
  // Such a sequence is consumed whole, so its tail does not turn into keystrokes.
  if (paramEnd != i) return Status::kDone;  // intermediate bytes: not a key
  CsiParams p = ParseParams(s.substr(kBody, paramEnd - kBody));
  // In the SGR form the numbers are plain decimals without the offset of 32: ESC [ < 0 ; 10 ; 5 M
  // is a left press at x 9, y 4, and a final 'm' is the release.
  if (p.marker == '<') {
    if ((final == 'M' || final == 'm') && p.count >= 3) {
      MouseReport report;
      if (MakeMouseReport(p.value[0], p.value[1], p.value[2], final == 'm', &report)) {
        mouse_.Report(report, nowMs, events_);
      }
    }
    return Status::kDone;
  }
  // Sequences with another private marker are not keys and are dropped, even if their final byte
  // matches one.
  if (p.marker != 0) return Status::kDone;
  NamedKey key;
  if (final == '~') {
    if (!NamedKeyOfTilde(p.At(0, 0), &key)) return Status::kDone;
  } else if (final == 'Z') {
    uint8_t shift = static_cast<uint8_t>(kShiftLeft | extraShift | ShiftFromModifier(p.At(1, 1)));
    PushKey(kb::kShiftTab, shift);
    return Status::kDone;
  } else if (!NamedKeyOfFinal(static_cast<char>(final), &key) || p.At(0, 1) != 1) {
    // Only "CSI 1 ; modifier X" is a key; other forms (a cursor report "CSI row ; col R") not.
    return Status::kDone;
  }
  // ESC [ 1 ; 5 C has modifier 5, bits 4, and gives Right with Ctrl. ESC [ C has no parameters, so
  // both fallbacks of 1 apply and no shift is added.
  uint8_t shift = static_cast<uint8_t>(extraShift | ShiftFromModifier(p.At(1, 1)));
  PushKey(NamedKeyCode(key, shift), shift);
  return Status::kDone;
}

InputDecoder::Status InputDecoder::DecodeSs3(std::string_view s, std::size_t* used,
                                             uint8_t extraShift) {
  constexpr std::size_t kBody = 2;  // after ESC O
  std::size_t i = kBody;
  int modifier = 0;
  // Accepts a modifier before the final byte, as in ESC O 5 C for Right with Ctrl. The limit of
  // two digits keeps modifier small; a third digit is taken as the final byte and matches no key.
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < kBody + 2) {
    modifier = modifier * 10 + (s[i] - '0');
    ++i;
  }
  if (i == s.size()) return Status::kIncomplete;
  char final = s[i];
  if (final < ' ' || final > '~') {
    *used = i;
    return Status::kDone;
  }
  *used = i + 1;
  uint8_t shift = static_cast<uint8_t>(extraShift | ShiftFromModifier(modifier));
  NamedKey key;
  if (NamedKeyOfFinal(final, &key)) {
    PushKey(NamedKeyCode(key, shift), shift);
  } else if (final == 'M') {
    PushKey(kb::kEnter, shift);  // Enter of the numeric keypad
  }
  return Status::kDone;
}

InputDecoder::Status InputDecoder::DecodeUtf8(std::string_view s, std::size_t* used,
                                              uint8_t extraShift) {
  uint8_t lead = Byte(s, 0);
  std::size_t length;
  char32_t cp;
  // Leads 0xC0 and 0xC1 are left out because they could only encode characters below 0x80, so the
  // overlong test further down needs no two-byte case. As an example, C3 A9 leaves 3 from the
  // lead, and (3 << 6) | 0x29 is 0xE9.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    *used = 1;  // a stray continuation byte or a lead that UTF-8 never uses
    return Status::kDone;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k == s.size()) return Status::kIncomplete;
    uint8_t next = Byte(s, k);
    if ((next & 0xC0) != 0x80) {
      *used = k;  // broken: the byte that broke it is read afresh
      return Status::kDone;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  *used = length;
  // Length and lead alone do not rule these out: E0 80 AF would decode to 0x2F, and lead F4 can
  // reach past 0x10FFFF. All bytes are already counted in *used, so the whole character is
  // dropped, without a bell.
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return Status::kDone;
  int b = UnicodeToCp437(cp);
  if (b < 0) {
    ++bells_;
    return Status::kDone;
  }
  // The key code holds the code page 437 character in its low byte and a scan code of 0.
  PushKey(static_cast<uint16_t>(b), extraShift);
  return Status::kDone;
}

void InputDecoder::Tick(int64_t nowMs) {
  // The comparison includes equality to agree with Deadline: a caller that wakes exactly then
  // finds the sequence resolved and does not wait again for the same moment.
  if (!pending_.empty() && nowMs - pendingSinceMs_ >= escDelayMs_) {
    // Nothing more came: Esc alone is the Esc key, Esc and one byte that byte with Alt
    // (Alt-[ and Alt-O look like the start of a sequence); anything else cut off is dropped.
    if (pending_.size() == 1 && pending_[0] == kEsc) {
      PushKey(kb::kEsc, 0);
    } else if (pending_.size() == 2 && pending_[0] == kEsc) {
      PushKey(AltAsciiKeyCode(static_cast<uint8_t>(pending_[1])), kShiftAlt);
    }
    pending_.clear();
  }
  // Runs after the pending bytes are resolved, so a key released by the timeout is queued ahead of
  // mouse events from this tick.
  mouse_.Tick(nowMs, events_);
}

bool InputDecoder::Next(InputEvent& event) {
  // With nothing queued, event keeps its former contents, so the caller must check the result.
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

int64_t InputDecoder::Deadline() const {
  int64_t deadline = mouse_.Deadline();
  // Feed moves pendingSinceMs_ with every chunk, so the delay counts from the latest bytes, not
  // from the first byte of the sequence.
  if (!pending_.empty()) deadline = std::min(deadline, pendingSinceMs_ + escDelayMs_);
  return deadline;
}

int InputDecoder::TakeBells() {
  // Reading clears the count, so a dropped character is reported once.
  int n = bells_;
  bells_ = 0;
  return n;
}

}  // namespace kavelo
