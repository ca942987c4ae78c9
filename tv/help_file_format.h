#pragma once
// CDHELP.HLP, the help file: topics addressed by help context. Every number is
// little-endian; offsets count from the start of the file.
//
// Header, 16 bytes:
//   offset size
//     0     8   magic: "KAVHELP" and 0x1A (a DOS TYPE of the file stops after the name)
//     8     2   format version, 1
//    10     2   number of contexts C, at least 1
//    12     4   length of the whole file in bytes (a truncated or lengthened file differs)
//
// Context table, C entries of 8 bytes each, right after the header, in strictly ascending
// order of the context:
//     0     2   help context
//     2     2   zero
//     4     4   offset of the context's topic; several contexts may share one topic
//
// Topic, at its offset (after the context table, wholly inside the file):
//     0     2   number of paragraphs P, at least 1
//     2         P paragraphs, one after the other:
//                 0  1   kind: 0 text that wraps at the window's width, 1 one line that
//                        keeps its layout (cut at the window's right edge)
//                 1  2   text length L
//                 3  2   number of cross references R
//                 5  L   text, code page 437, no byte below 0x20
//               5+L  6*R cross references, in ascending order, none overlapping another:
//                          0  2  first character of the reference in the text
//                          2  2  its length in characters, at least 1 (inside the text)
//                          4  2  the help context it leads to
//
// A file that breaks any of these rules is refused as a whole.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kavelo {

struct HelpCrossRef {
  uint16_t start = 0;   // first character in the paragraph's text
  uint16_t length = 0;  // characters
  uint16_t context = 0;
  bool operator==(const HelpCrossRef&) const = default;
};

struct HelpParagraph {
  bool wraps = true;  // false: a line that keeps its layout
  std::string text;   // code page 437
  std::vector<HelpCrossRef> refs;
  bool operator==(const HelpParagraph&) const = default;
};

struct HelpTopic {
  std::vector<HelpParagraph> paragraphs;
  bool operator==(const HelpTopic&) const = default;
};

// The contents of a help file: its topics and which context shows which topic.
struct HelpBook {
  std::vector<HelpTopic> topics;
  std::map<uint16_t, std::size_t> contexts;  // context -> index into topics
  // The topic of context, or nullptr when the book has none for it.
  const HelpTopic* Find(uint16_t context) const;
};

// The largest help file read, far above what the help texts need.
inline constexpr std::size_t kMaxHelpFileSize = 4u << 20;

// The bytes of the help file for book. Needs: at least one context, every context's topic
// index inside topics, every text and reference within the format's 16-bit limits and
// references inside their texts in ascending order without overlap (the compiler makes sure).
std::string WriteHelpFile(const HelpBook& book);

// The book held in bytes, or nothing when bytes are not a help file of this format: empty,
// truncated, lengthened, foreign, or breaking any rule above. A pure function: it reads
// only bytes and never reads outside them, whatever they hold.
std::optional<HelpBook> ParseHelpFile(std::span<const uint8_t> bytes);

}  // namespace kavelo
