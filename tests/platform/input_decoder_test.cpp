#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kavelo {
namespace {

constexpr int64_t kLater = 1000;  // well past the Esc delay

std::vector<InputEvent> DecodeAll(InputDecoder& d, std::string_view bytes, int64_t at = 0) {
  d.Feed(bytes, at);
  d.Tick(at + kDefaultEscDelayMs);
  std::vector<InputEvent> out;
  InputEvent e;
  while (d.Next(e)) out.push_back(e);
  return out;
}

std::vector<uint16_t> KeysOf(std::string_view bytes) {
  InputDecoder d;
  std::vector<uint16_t> keys;
  for (const InputEvent& e : DecodeAll(d, bytes)) {
    // Mouse events would carry no key code, so the helper insists on key presses.
    EXPECT_EQ(e.kind, InputKind::kKeyDown);
    keys.push_back(e.keyCode);
  }
  return keys;
}

TEST(InputDecoder, KeySequencesOfXtermCompatibleTerminals) {
  struct Case {
    const char* bytes;
    // The high byte is the PC scan code and the low byte the character: 0x1E61 is the A key with
    // 'a' (0x61), and Alt+1 is 0x7800 without a character. Characters beyond ASCII have no scan
    // code, so ä is just 0x84. A sequence start that is never continued counts as Alt with that
    // key: Esc and [ give 0x1A00.
    uint16_t key;
  } cases[] = {
      {"\x1bOP", kb::kF1},
      {"\x1bOQ", kb::kF2},
      {"\x1bOR", kb::kF3},
      {"\x1b[15~", kb::kF5},
      {"\x1b[18~", kb::kF7},
      {"\x1b[21~", kb::kF10},
      {"\x1b[23~", kb::kF11},
      {"\x1b[24~", kb::kF12},
      {"\x1b[11~", kb::kF1},
      {"\x1b[[A", kb::kF1},
      {"\x1b[[E", kb::kF5},
      {"\x1b[1;2P", kb::kShiftF1},
      {"\x1b[1;5P", kb::kCtrlF1},
      {"\x1b[1;3P", kb::kAltF1},
      {"\x1bO2P", kb::kShiftF1},
      {"\x1b[A", kb::kUp},
      {"\x1bOB", kb::kDown},
      {"\x1b[C", kb::kRight},
      {"\x1b[D", kb::kLeft},
      {"\x1b[H", kb::kHome},
      {"\x1bOF", kb::kEnd},
      {"\x1b[1~", kb::kHome},
      {"\x1b[4~", kb::kEnd},
      {"\x1b[5~", kb::kPgUp},
      {"\x1b[6~", kb::kPgDn},
      {"\x1b[2~", kb::kIns},
      {"\x1b[3~", kb::kDel},
      {"\x1b[1;5D", kb::kCtrlLeft},
      {"\x1b[1;5C", kb::kCtrlRight},
      {"\x1b[1;5H", kb::kCtrlHome},
      {"\x1b[1;5F", kb::kCtrlEnd},
      {"\x1b[5;5~", kb::kCtrlPgUp},
      {"\x1b[6;5~", kb::kCtrlPgDn},
      {"\x1b[1;3A", 0x9800},
      {"\x1b[3;5~", 0x9300},
      {"\x1b[1;2A", kb::kUp},
      {"\x1b[Z", kb::kShiftTab},
      {"\r", kb::kEnter},
      {"\n", kb::kCtrlEnter},
      {"\t", kb::kTab},
      {"\x7f", kb::kBack},
      {"\b", kb::kBack},
      {" ", kb::kSpace},
      {"a", 0x1E61},
      {"A", 0x1E41},
      {"1", 0x0231},
      {"\x01", 0x1E01},
      {"\x11", 0x1011},
      {"\x1bx", kb::kAltX},
      {"\x1bX", kb::kAltX},
      {"\x1b"
       "1",
       0x7800},
      {"\x1b ", kb::kAltSpace},
      {"\x1b\r", 0x1C00},
      {"\x1b\x7f", 0x0E00},
      {"\x1b\x1b[A", 0x9800},
      {"\x1b\x1bOP", kb::kAltF1},
      {"\xc3\xa4", 0x84},
      {"\xc3\xb6", 0x94},
      {"\xc3\xbc", 0x81},
      {"\xc3\x9f", 0xE1},
      {"\xe2\x89\xa1", 0xF0},
      {"\xc3\x84", 0x8E},
      {"\x1b", kb::kEsc},
      {"\x1b\x1b", 0x0100},
      {"\x1b[", 0x1A00},
      {"\x1bO", 0x1800},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> keys = KeysOf(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(keys[0], c.key) << testing::PrintToString(std::string(c.bytes)) << " gave 0x"
                              << std::hex << keys[0];
  }
}

TEST(InputDecoder, ModifiersGoIntoTheShiftState) {
  InputDecoder d;
  // xterm sends the modifiers plus one: 6 is 1 + 1 for Shift + 4 for Ctrl. The other three are
  // Shift+Tab, Ctrl+A and Alt+X, where the modifier follows from the code itself.
  auto events = DecodeAll(d, "\x1b[1;6C\x1b[Z\x01\x1bx");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].shiftState, kShiftLeft | kShiftCtrl);
  EXPECT_EQ(events[1].shiftState, kShiftLeft);
  EXPECT_EQ(events[2].shiftState, kShiftCtrl);
  EXPECT_EQ(events[3].shiftState, kShiftAlt);
}

// Without ESCDELAY a lone Esc counts after 10 ms (the value is the behaviour, written here
// and not taken from the constant).
TEST(InputDecoder, LoneEscWaitsForTheDelay) {
  constexpr int64_t kTenMs = 10;
  InputDecoder d;
  InputEvent e;
  d.Feed("\x1b", 100);
  EXPECT_FALSE(d.Next(e));
  EXPECT_EQ(d.Deadline(), 100 + kTenMs);
  d.Tick(100 + kTenMs - 1);
  EXPECT_FALSE(d.Next(e));
  d.Tick(100 + kTenMs);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.keyCode, kb::kEsc);
  EXPECT_EQ(d.Deadline(), InputDecoder::kNoDeadline);
}

// ESCDELAY as ncurses reads it: milliseconds; what is not a number gives the default.
TEST(InputDecoder, EscDelayComesFromEscdelay) {
  struct Case {
    const char* value;
    int64_t ms;
  };
  for (Case c :
       {Case{nullptr, 10}, Case{"", 10}, Case{"25", 25}, Case{"0", 0}, Case{"1000", 1000},
        Case{"99999999999999999999", 10000}, Case{"-5", 10}, Case{"10ms", 10}, Case{" 7", 10}}) {
    EXPECT_EQ(EscDelayOf(c.value), c.ms) << (c.value != nullptr ? c.value : "(unset)");
  }
}

TEST(InputDecoder, TheEscDelayIsTheDecodersOwn) {
  for (int64_t delay : {int64_t{0}, int64_t{3}, int64_t{250}}) {
    InputDecoder d(delay);
    InputEvent e;
    d.Feed("\x1b", 100);
    EXPECT_EQ(d.Deadline(), 100 + delay);
    if (delay > 0) {
      d.Tick(100 + delay - 1);
      EXPECT_FALSE(d.Next(e)) << delay;
    }
    d.Tick(100 + delay);
    ASSERT_TRUE(d.Next(e)) << delay;
    EXPECT_EQ(e.keyCode, kb::kEsc);
    // A sequence whose bytes come within the delay is one key.
    d.Feed("\x1b", 200);
    d.Feed("OP", 200 + delay);
    ASSERT_TRUE(d.Next(e)) << delay;
    EXPECT_EQ(e.keyCode, 0x3B00) << delay;  // F1
  }
}

TEST(InputDecoder, EscFollowedQuicklyIsAlt) {
  InputDecoder d;
  InputEvent e;
  d.Feed("\x1b", 100);
  // The x arrives 10 ms after the Esc, within the delay, so both become one key and no separate
  // Esc follows.
  d.Feed("x", 110);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.keyCode, kb::kAltX);
  EXPECT_FALSE(d.Next(e));
}

TEST(InputDecoder, SequenceSplitAcrossReads) {
  InputDecoder d;
  InputEvent e;
  // The F5 sequence arrives in three pieces, and the last piece also carries the first byte of ä.
  // The decoder has to keep its state between calls for both.
  d.Feed("\x1b[1", 0);
  d.Feed("5", 5);
  EXPECT_FALSE(d.Next(e));
  d.Feed("~\xc3", 10);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.keyCode, kb::kF5);
  d.Feed("\xa4", 15);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.keyCode, 0x84);
}

TEST(InputDecoder, CharacterWithoutCodePage437FormRingsTheBell) {
  InputDecoder d;
  auto events = DecodeAll(d,
                          "\xe2\x82\xac"
                          "a\xf0\x9f\x98\x80");  // € a 😀
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyCode, 0x1E61);
  // The euro sign and the emoji ring once each, not once per byte. Taking the bells sets the count
  // back to 0.
  EXPECT_EQ(d.TakeBells(), 2);
  EXPECT_EQ(d.TakeBells(), 0);
}

TEST(InputDecoder, SgrMouseReports) {
  // In these reports the first number holds the button plus flags: 4 Shift, 16 Ctrl, 32 movement
  // and 64 wheel, so 20 is the left button with Ctrl and Shift. Column and row count from 1, so
  // 11;6 is cell 10,5. A final M is a press and m a release.
  InputDecoder d;
  auto events = DecodeAll(d,
                          "\x1b[<0;11;6M"    // left down at 10,5
                          "\x1b[<32;13;6M"   // moved while held
                          "\x1b[<32;13;6M"   // same cell again: no event
                          "\x1b[<0;13;6m"    // left up
                          "\x1b[<2;300;60M"  // right down far out
                          "\x1b[<2;300;60m"  // right up
                          "\x1b[<64;5;5M"    // wheel up
                          "\x1b[<65;5;5M"    // wheel down
                          "\x1b[<20;1;1M",   // Ctrl+Shift left down
                          0);
  // Nine reports give eight events, as the repeated cell adds none. The last press stays held, so
  // the count also relies on the Esc delay that DecodeAll lets pass being shorter than the
  // auto-repeat delay.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, InputKind::kMouseDown);
  EXPECT_EQ(events[0].buttons, kMouseLeft);
  EXPECT_EQ(events[0].where, (CellPoint{10, 5}));
  EXPECT_EQ(events[1].kind, InputKind::kMouseMove);
  EXPECT_EQ(events[1].where, (CellPoint{12, 5}));
  EXPECT_EQ(events[1].buttons, kMouseLeft);
  EXPECT_EQ(events[2].kind, InputKind::kMouseUp);
  EXPECT_EQ(events[2].buttons, 0);
  EXPECT_EQ(events[3].kind, InputKind::kMouseDown);
  EXPECT_EQ(events[3].buttons, kMouseRight);
  // Column 299 does not fit the older one-byte reports, whose coordinates end at 223.
  EXPECT_EQ(events[3].where, (CellPoint{299, 59}));
  EXPECT_EQ(events[4].kind, InputKind::kMouseUp);
  EXPECT_EQ(events[5].kind, InputKind::kMouseWheel);
  EXPECT_EQ(events[5].wheel, -1);
  EXPECT_EQ(events[6].wheel, 1);
  EXPECT_EQ(events[7].shiftState, kShiftLeft | kShiftCtrl);
}

TEST(InputDecoder, LegacyMouseReports) {
  InputDecoder d;
  // Each of the three bytes is its value plus 32: the blank is button 0, + (43) is column 11 and &
  // (38) is row 6, which gives cell 10,5. # (35) is 3, a release that does not say which button.
  auto events = DecodeAll(d, "\x1b[M +&\x1b[M#+&", 0);  // left down at 10,5; release
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputKind::kMouseDown);
  EXPECT_EQ(events[0].where, (CellPoint{10, 5}));
  EXPECT_EQ(events[1].kind, InputKind::kMouseUp);
}

TEST(InputDecoder, DoubleClickBySameCellWithinTheTime) {
  struct Case {
    // The second press must match the first in cell and button and come in time. The rows after
    // the first each break one of these.
    const char* second;
    int64_t afterMs;
    bool isDouble;
  } cases[] = {
      {"\x1b[<0;5;5M", 100, true},
      {"\x1b[<0;5;5M", MouseTracker::kDoubleClickMs + 1, false},
      {"\x1b[<0;6;5M", 100, false},
      {"\x1b[<2;5;5M", 100, false},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    d.Feed("\x1b[<0;5;5M\x1b[<0;5;5m", 0);
    d.Feed(c.second, c.afterMs);
    // The second press is not released, so it is the final event and the one left in last.
    InputEvent e, last;
    while (d.Next(e)) last = e;
    EXPECT_EQ(last.kind, InputKind::kMouseDown);
    EXPECT_EQ(last.doubleClick, c.isDouble) << c.second << " after " << c.afterMs;
  }
}

TEST(InputDecoder, ThirdClickIsNotAnotherDouble) {
  InputDecoder d;
  // All presses fall in the same cell at time 0, so time and place would allow a third double
  // click. The count has to start over after each double.
  d.Feed("\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<0;5;5M", 0);
  std::vector<bool> doubles;
  InputEvent e;
  while (d.Next(e)) {
    if (e.kind == InputKind::kMouseDown) doubles.push_back(e.doubleClick);
  }
  EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

// A held button repeats after 440 ms, then every 55 ms (one tick of the PC clock), as the
// mouse driver did; the values are the behaviour, not the constants' names.
TEST(InputDecoder, HeldButtonRepeatsUntilReleased) {
  constexpr int64_t kFirstRepeatMs = 440;
  constexpr int64_t kRepeatEveryMs = 55;
  InputDecoder d;
  InputEvent e;
  d.Feed("\x1b[<0;3;4M", 0);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(d.Deadline(), kFirstRepeatMs);
  d.Tick(kFirstRepeatMs - 1);
  EXPECT_FALSE(d.Next(e));
  d.Tick(kFirstRepeatMs);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.kind, InputKind::kMouseAuto);
  EXPECT_EQ(e.where, (CellPoint{2, 3}));
  EXPECT_EQ(e.buttons, kMouseLeft);
  EXPECT_EQ(d.Deadline(), kFirstRepeatMs + kRepeatEveryMs);
  d.Tick(kFirstRepeatMs + kRepeatEveryMs);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.kind, InputKind::kMouseAuto);
  d.Feed("\x1b[<0;3;4m", kFirstRepeatMs + kRepeatEveryMs + 10);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.kind, InputKind::kMouseUp);
  EXPECT_EQ(d.Deadline(), InputDecoder::kNoDeadline);
  d.Tick(kLater * 10);
  EXPECT_FALSE(d.Next(e));
}

// Broken, cut-off and unknown input is dropped; what follows it still decodes.
TEST(InputDecoder, NastySequencesAreDropped) {
  const char* nasty[] = {
      "\x1b[",                   // cut off
      "\x1b[1;",                 // cut off after a parameter
      "\x1b[<0;10",              // mouse report cut off
      "\x1b[<0;10;",             // mouse report cut off after the separator
      "\x1b[<;;M",               // mouse report without numbers
      "\x1b[<0M",                // mouse report with too few numbers
      "\x1b[<99999999999;1;1M",  // huge numbers
      "\x1b[M",                  // legacy report without its bytes
      "\x1b[M\x01",              // legacy report with one byte
      "\x1b[99~",                // unknown key number
      "\x1b[12;40R",             // a cursor report, not F3
      "\x1b[?1;2c",              // a device report
      "\x1b[1 q",                // intermediate byte
      "\x1b[200~",               // paste start
      "\x1bO\x01",               // SS3 with a control byte
      "\x1b[[\x02",              // Linux console form with a control byte
      "\xc3",                    // UTF-8 cut off
      "\xe2\x89",                // UTF-8 cut off
      "\x80",                    // stray continuation byte
      "\xff\xfe",                // bytes UTF-8 never uses
      "\xc0\xaf",                // overlong
      "\xe0\x80\xaf",            // overlong
      "\xed\xa0\x80",            // surrogate
      "\xf4\x90\x80\x80",        // past U+10FFFF
      "\x1b[11111111111111111111111111111111111111111111111111~",  // too long
  };
  for (const char* n : nasty) {
    InputDecoder d;
    std::string bytes = std::string(n);
    d.Feed(bytes, 0);
    // This tick must end whatever is unfinished. After a bare ESC [ M the decoder waits for three
    // bytes, and the Up sequence fed next is exactly three bytes long, so it would be swallowed as
    // a mouse report.
    d.Tick(kLater);
    d.Feed("\x1b[A", kLater);  // must still decode as Up
    d.Tick(2 * kLater);
    InputEvent e, last;
    int count = 0;
    while (d.Next(e)) {
      last = e;
      ++count;
    }
    EXPECT_EQ(last.kind, InputKind::kKeyDown) << testing::PrintToString(bytes);
    EXPECT_EQ(last.keyCode, kb::kUp) << testing::PrintToString(bytes);
    // Some of these still give a key before the Up: a cut-off ESC [ becomes Alt+[ after the delay,
    // which makes two events.
    EXPECT_LE(count, 3) << testing::PrintToString(bytes);
    EXPECT_EQ(d.Deadline(), InputDecoder::kNoDeadline) << testing::PrintToString(bytes);
  }
}

TEST(InputDecoder, BrokenUtf8LetsTheNextCharacterThrough) {
  // A byte that cannot continue the character ends it and is then decoded in its own right, so the
  // a is not lost.
  EXPECT_EQ(KeysOf("\xc3"
                   "a"),
            (std::vector<uint16_t>{0x1E61}));
  EXPECT_EQ(KeysOf("\xe2\x89"
                   "\xc3\xa4"),
            (std::vector<uint16_t>{0x84}));
  // An Esc inside an unfinished sequence drops that sequence and begins a new one, here Down.
  EXPECT_EQ(KeysOf("\x1b[1;\x1b[B"), (std::vector<uint16_t>{kb::kDown}));
}

// Random bytes, and random mixtures of pieces of real sequences, never crash the decoder,
// keep it from emptying after the delay, or yield events out of range.
TEST(InputDecoder, RandomInputNeverBreaksIt) {
  const std::vector<std::string> pieces = {
      "\x1b", "[", "O",  "<",    ";",    "M",      "m",      "~",     "0",        "1",    "2",
      "5",    "9", "35", "64",   "\xc3", "\xa4",   "\xe2",   "\x89",  "\xa1",     "\xf0", "\x80",
      "\xff", "a", "\r", "\x7f", "[[",   "\x1b[M", "\x1b[<", "\x1bO", "\x1b[1;5",
  };
  // The fixed seed gives the same input on every run, so a failing round can be repeated.
  std::mt19937 rng(20261222);
  for (int round = 0; round < 2000; ++round) {
    InputDecoder d;
    int64_t now = 0;
    int chunks = static_cast<int>(rng() % 20) + 1;
    for (int c = 0; c < chunks; ++c) {
      std::string chunk;
      int parts = static_cast<int>(rng() % 12);
      for (int p = 0; p < parts; ++p) {
        // About one part in three is a raw byte. The rest are pieces of real sequences, which get
        // deeper into the decoder than pure noise would.
        if (rng() % 3 == 0) {
          chunk += static_cast<char>(rng() % 256);
        } else {
          chunk += pieces[rng() % pieces.size()];
        }
      }
      // Time moves on by 0 to 59 ms per chunk and is ticked only about half the time, so sequences
      // are also cut by pauses.
      now += static_cast<int64_t>(rng() % 60);
      d.Feed(chunk, now);
      if (rng() % 2) d.Tick(now);
      InputEvent e;
      while (d.Next(e)) {
        ASSERT_NE(e.kind, InputKind::kNothing);
        ASSERT_GE(e.where.x, 0);
        ASSERT_GE(e.where.y, 0);
      }
    }
    // A button still held from the random input would repeat forever and keep a deadline set. The
    // releases cover buttons 0 to 2, and then the older form that names no button.
    d.Feed("\x1b[<0;1;1m\x1b[<1;1;1m\x1b[<2;1;1m\x1b[M#!!", now);  // let go of every button
    d.Tick(now + kLater);
    InputEvent e;
    // The remaining events are thrown away; only the state afterwards counts.
    while (d.Next(e)) {
    }
    ASSERT_EQ(d.Deadline(), InputDecoder::kNoDeadline) << "round " << round;
  }
}

}  // namespace
}  // namespace kavelo
