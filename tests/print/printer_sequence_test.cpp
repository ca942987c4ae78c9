// The printer notation: decoding the start and reset sequences, and what the settings dialog
// tells the user about a sequence it cannot send as typed.

#include "print/printer_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace kavelo {
namespace {

// Checks, table by table, two readings of the same notation: DecodeControlSequence gives the bytes
// to send and drops what it cannot read, while ControlSequenceProblem gives the message for the
// user. One input can show both sides: "#4x" decodes to nothing and is reported as a broken code.
// Bytes builds the expected strings from character codes.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct DecodeCase {
  // The input is a C string, but the expected bytes need std::string because "#00" yields a zero
  // byte.
  const char* setting;
  std::string bytes;
};

// Text between two codes is cut to ten characters, so K and L are lost before #40, but text after
// the last code stays whole. A broken code takes its text with it: "#27#4xAB#69" gives 27, 69.
// From the eleventh code on everything is dropped, so "XY#11Z" leaves XY.
TEST(DecodeControlSequence, Cases) {
  const DecodeCase cases[] = {
      // The rules as they stand.
      {"#27@", Bytes({27, '@'})},
      {"#27E", Bytes({27, 'E'})},
      {"#27#40", Bytes({27, 40})},
      {"#27E   ", Bytes({27, 'E'})},
      {"   #27#40   ", Bytes({27, 40})},
      {"#27ABCDEFGHIJKL#40", Bytes({27, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 40})},
      {"#27#40ABCDEFGHIJKL", std::string("\x1b\x28"
                                         "ABCDEFGHIJKL")},
      {"xy#27#40", Bytes({27, 40})},
      {"#27 E", Bytes({27, ' ', 'E'})},
      {"#00", std::string(1, '\0')},
      {"#99", Bytes({99})},
      // Our cases: too short, empty, no "#", broken codes, too many codes.
      {"", ""},
      {"    ", ""},
      {"#", ""},
      {"#2", ""},
      {"#4x", ""},
      {"#x1", ""},
      {"#4x#27", Bytes({27})},
      {"#27#4xAB#69", Bytes({27, 69})},
      {"##27", Bytes({27})},
      {"#27#", Bytes({27})},
      {"ab#27", Bytes({27})},
      {"x27E", ""},
      {"27", ""},
      {"#01#02#03#04#05#06#07#08#09#10#11", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {"#01#02#03#04#05#06#07#08#09#10XY#11Z", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 'X', 'Y'})},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeControlSequence(c.setting), c.bytes) << '"' << c.setting << '"';
  }
}

TEST(DecodeControlSequence, ResultIsAtMost255Bytes) {
  // One code byte and 300 letters make 301 bytes, cut to 255.
  std::string setting = "#27" + std::string(300, 'A');
  EXPECT_EQ(DecodeControlSequence(setting).size(), 255u);
}

struct ProblemCase {
  const char* setting;
  std::string problem;  // empty: sound
};

TEST(ControlSequenceProblem, Cases) {
  const ProblemCase cases[] = {
      {"", ""},
      {"   ", ""},
      {"#27E", ""},
      {"#27(s10H#27&l1O", ""},
      {"#01#02#03#04#05#06#07#08#09#10", ""},
      {"#4x", "Startsequenz: Code #4x ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp},
      {"#", "Startsequenz: Code # ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp},
      {"#27#2", "Startsequenz: Code #2 ungültig!\r(# und zwei Ziffern, z.B. #27)"_cp},
      {"#01#02#03#04#05#06#07#08#09#10#11", "Startsequenz: höchstens 10 Codes!"_cp},
      {"27E", "Startsequenz muss mit # beginnen!"},
  };
  for (const ProblemCase& c : cases) {
    // The second argument is the field name that opens each message.
    EXPECT_EQ(ControlSequenceProblem(c.setting, "Startsequenz"), c.problem) << c.setting;
  }
}

}  // namespace
}  // namespace kavelo
