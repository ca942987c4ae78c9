// The help file's bytes: what the writer puts where, what the reader takes back, and every
// kind of damaged or foreign file, which the reader refuses without reading outside it.

#include "tv/help_file_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kavelo {
namespace {

// Views the string's bytes in place; an empty result means the reader refused them.
std::optional<HelpBook> Parse(const std::string& bytes) {
  return ParseHelpFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Covers both paragraph kinds, a reference and a shared topic in few bytes. The reference {6, 3,
// 1102} marks "Neu", three characters from position 6; the second number of a context entry is an
// index into topics.
HelpBook SampleBook() {
  HelpBook book;
  book.topics = {
      HelpTopic{{{false, " Titel", {}}, {true, "Siehe Neu.", {{6, 3, 1102}}}}},
      HelpTopic{{{true, "Neu", {}}}},
  };
  book.contexts = {{0, 0}, {1100, 0}, {1102, 1}};
  return book;
}

// Overwrites two bytes in place, low byte first: 60000 (0xEA60) becomes 60 EA. Both positions must
// already exist in the string.
void SetU16(std::string& bytes, std::size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// Low half first, which together with SetU16 gives four little-endian bytes.
void SetU32(std::string& bytes, std::size_t at, uint32_t value) {
  SetU16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
  SetU16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

// Header 16, three context entries of 8 from 16; topic 0 at 40.
constexpr std::size_t kTable = 16;
// 16 + 3 * 8 = 40, so this holds only while SampleBook has three contexts.
constexpr std::size_t kTopic0 = 40;

// Pins the layout byte by byte, so a change in the writer shows even if the reader changes along
// with it. The expected strings carry explicit lengths because a plain literal would end at its
// first zero byte.
TEST(HelpFileFormat, TheBytesOfASmallBook) {
  const std::string bytes = WriteHelpFile(SampleBook());
  EXPECT_EQ(bytes.substr(0, 8), std::string("KAVHELP\x1A", 8));
  EXPECT_EQ(bytes.substr(8, 8), std::string("\x01\x00\x03\x00", 4) + std::string(1, '\x54') +
                                    std::string("\x00\x00\x00", 3));
  // 84 bytes: 40 for header and table, 34 for topic 0 (2 + 11 + 21) and 10 for topic 1.
  EXPECT_EQ(bytes.size(), 0x54u);
  // Contexts 0 and 1100 share topic 0 at offset 40.
  EXPECT_EQ(bytes.substr(kTable, 8), std::string("\x00\x00\x00\x00\x28\x00\x00\x00", 8));
  // 4C 04 is 0x044C, context 1100; 28 is offset 40, the same as for context 0.
  EXPECT_EQ(bytes.substr(kTable + 8, 8), std::string("\x4C\x04\x00\x00\x28\x00\x00\x00", 8));
  // Topic 0: two paragraphs; " Titel" keeps its layout, then the wrapping one with a reference.
  EXPECT_EQ(bytes.substr(kTopic0, 13), std::string("\x02\x00\x01\x06\x00\x00\x00 Titel", 13));
  // A paragraph is a kind byte (0 wraps, 1 keeps its layout), text length, reference count, the
  // text and then six bytes per reference: start, length, context. Here 4E 04 is 1102.
  EXPECT_EQ(bytes.substr(kTopic0 + 13, 21),
            std::string("\x00\x0A\x00\x01\x00Siehe Neu.\x06\x00\x03\x00\x4E\x04", 21));
}

TEST(HelpFileFormat, WhatIsWrittenReadsBack) {
  const HelpBook book = SampleBook();
  std::optional<HelpBook> read = Parse(WriteHelpFile(book));
  ASSERT_TRUE(read.has_value());
  for (uint16_t context : {0, 1100, 1102}) {
    ASSERT_NE(read->Find(context), nullptr) << context;
    EXPECT_EQ(*read->Find(context), *book.Find(context)) << context;
  }
  EXPECT_EQ(read->Find(1), nullptr);
  EXPECT_EQ(read->topics.size(), 2u);  // a shared topic is read once
}

// The first cases spoil the file as a whole; the later ones alter one field of an otherwise good
// file, so that a refusal can be laid to that field.
TEST(HelpFileFormat, DamagedAndForeignFilesAreRefused) {
  const std::string good = WriteHelpFile(SampleBook());
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"header only, cut", good.substr(0, 15)},
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"a byte appended", good + "x"},
      {"foreign", std::string("GIF89a") + std::string(100, '\0')},
  };
  // Starts from a fresh copy of the good bytes each time, so changes do not add up across cases.
  auto with = [&](const char* what, auto change) {
    std::string bytes = good;
    change(bytes);
    cases.push_back({what, bytes});
  };
  with("wrong magic", [](std::string& b) { b[0] = 'X'; });
  with("version 2", [](std::string& b) { SetU16(b, 8, 2); });
  with("no contexts", [](std::string& b) { SetU16(b, 10, 0); });
  // 60000 entries of 8 bytes would need 480000 bytes; the file has 84.
  with("more contexts than the file holds", [](std::string& b) { SetU16(b, 10, 60000); });
  with("length field wrong", [](std::string& b) { SetU32(b, 12, 0x53); });
  // Turns context 1100 into a second 0, so equal neighbours count as out of order too.
  with("contexts out of order", [](std::string& b) { SetU16(b, kTable + 8, 0); });
  with("reserved field set", [](std::string& b) { SetU16(b, kTable + 2, 1); });
  with("topic outside the file", [](std::string& b) { SetU32(b, kTable + 4, 0x10000); });
  with("topic inside the table", [](std::string& b) { SetU32(b, kTable + 4, 20); });
  // Offset 83 lies inside the file, but the two-byte paragraph count no longer fits behind it.
  with("topic at the last byte", [](std::string& b) { SetU32(b, kTable + 4, 0x53); });
  with("topic without paragraphs", [](std::string& b) { SetU16(b, kTopic0, 0); });
  with("too many paragraphs", [](std::string& b) { SetU16(b, kTopic0, 0xFFFF); });
  with("unknown paragraph kind", [](std::string& b) { b[kTopic0 + 2] = 2; });
  with("text longer than the file", [](std::string& b) { SetU16(b, kTopic0 + 3, 0xFFFF); });
  // The text of the first paragraph starts at offset 7 of the topic, so this replaces the T of "
  // Titel".
  with("control byte in a text", [](std::string& b) { b[kTopic0 + 8] = '\x07'; });
  // The second paragraph starts at 13; after 5 header and 10 text bytes come the reference's start
  // at 15 and its length at 17. Start 6 plus length 8 is 14, past the 10 characters.
  with("reference past its text", [](std::string& b) { SetU16(b, kTopic0 + 13 + 17, 8); });
  with("reference of length 0", [](std::string& b) { SetU16(b, kTopic0 + 13 + 17, 0); });
  // Nine references need 54 bytes, far more than the 16 left after this text.
  with("more references than bytes", [](std::string& b) { SetU16(b, kTopic0 + 13 + 3, 9); });
  for (const Case& c : cases) {
    EXPECT_FALSE(Parse(c.bytes).has_value()) << c.what;
  }
}

// Every cut and every single-byte change of a good file: the reader either refuses or gives
// a book whose references lie inside their texts (under ASan also: never reads outside).
TEST(HelpFileFormat, EveryCutAndByteChangeIsSafe) {
  const std::string good = WriteHelpFile(SampleBook());
  // A refusal counts as sound. An accepted book must have references that are not empty and end no
  // later than their text.
  auto sound = [](const std::optional<HelpBook>& book) {
    if (!book) return true;
    for (const HelpTopic& t : book->topics) {
      for (const HelpParagraph& p : t.paragraphs) {
        for (const HelpCrossRef& r : p.refs) {
          if (r.length == 0 || std::size_t{r.start} + r.length > p.text.size()) return false;
        }
      }
    }
    return true;
  };
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(Parse(good.substr(0, n)).has_value()) << n;
  }
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(16);
  for (std::size_t at = 0; at < good.size(); ++at) {
    // A changed letter or context number can still leave a valid file, and the random value may
    // equal the old one; hence the check for soundness, not for refusal.
    for (int round = 0; round < 8; ++round) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(random() & 0xFF);
      EXPECT_TRUE(sound(Parse(bytes))) << at;
    }
  }
}

}  // namespace
}  // namespace kavelo
