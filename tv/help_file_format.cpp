/*
 * Turns a HelpBook into the bytes of a help file and back. Writing appends the header, a
 * zero-filled context table and the topics to one string, then goes back to fill in the offsets
 * and the total length once they are known. Reading walks the context table and parses each
 * distinct topic offset once, through a reader that checks its bounds before taking bytes. The
 * first broken rule ends the parse, so a caller gets a whole book or nothing.
 */
#include "tv/help_file_format.h"

#include <string_view>

namespace kavelo {

namespace {

constexpr std::string_view kMagic("KAVHELP\x1A", 8);
constexpr uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kFileLengthOffset = 12;
constexpr std::size_t kContextEntrySize = 8;
// Kind (1), text length (2) and reference count (2): the least a paragraph takes, even with an
// empty text.
constexpr std::size_t kParagraphHeadSize = 5;
constexpr std::size_t kCrossRefSize = 6;
constexpr uint8_t kKindWraps = 0;
constexpr uint8_t kKindKeepsLayout = 1;
constexpr uint8_t kFirstTextByte = 0x20;

// Low byte first: 1101 (0x044D) goes out as 4D 04.
void PutU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

// Overwrites four bytes that must already exist at that place; nothing is appended.
void SetU32(std::string& out, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Counts and lengths are cut to 16 bits without a check, so they must already fit. A larger one
// would be written modulo 65536, and a reader would lose its place in the bytes that follow.
void PutTopic(std::string& out, const HelpTopic& topic) {
  PutU16(out, static_cast<uint16_t>(topic.paragraphs.size()));
  for (const HelpParagraph& p : topic.paragraphs) {
    out.push_back(static_cast<char>(p.wraps ? kKindWraps : kKindKeepsLayout));
    PutU16(out, static_cast<uint16_t>(p.text.size()));
    PutU16(out, static_cast<uint16_t>(p.refs.size()));
    out += p.text;
    for (const HelpCrossRef& r : p.refs) {
      PutU16(out, r.start);
      PutU16(out, r.length);
      PutU16(out, r.context);
    }
  }
}

// Reads numbers from a byte span; every read past the end fails and leaves the reader failed.
class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  bool U8(uint8_t& value) {
    if (!Has(1)) return false;
    value = bytes_[at_++];
    return true;
  }
  bool U16(uint16_t& value) {
    if (!Has(2)) return false;
    // The bytes become int before the shift: 4D 04 gives 0x4D | 0x400 = 0x44D, which is 1101.
    value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool U32(uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!U16(low) || !U16(high)) return false;
    value = static_cast<uint32_t>(high) << 16 | low;
    return true;
  }
  std::size_t Remaining() const { return at_ <= bytes_.size() ? bytes_.size() - at_ : 0; }
  bool Text(std::size_t n, std::string& text) {
    if (!Has(n)) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return true;
  }

 private:
  // Compares by subtraction, after ruling out a position past the end, so that a large n cannot
  // make a sum wrap around.
  bool Has(std::size_t n) const { return at_ <= bytes_.size() && bytes_.size() - at_ >= n; }

  std::span<const uint8_t> bytes_;
  std::size_t at_;
};

bool ValidText(const std::string& text) {
  for (char c : text) {
    // Without the cast, code page 437 bytes from 0x80 up would be negative where char is signed
    // and would be refused as control characters.
    if (static_cast<uint8_t>(c) < kFirstTextByte) return false;
  }
  return true;
}

// On failure p may be half filled; the callers pass the failure up and the whole book is dropped.
bool ReadParagraph(ByteReader& in, HelpParagraph& p) {
  uint8_t kind = 0;
  uint16_t length = 0, refCount = 0;
  if (!in.U8(kind) || !in.U16(length) || !in.U16(refCount)) return false;
  if (kind != kKindWraps && kind != kKindKeepsLayout) return false;
  p.wraps = kind == kKindWraps;
  if (!in.Text(length, p.text) || !ValidText(p.text)) return false;
  // With 20 bytes left at most 20 / 6 = 3 references can follow, so a larger count fails before
  // memory is reserved for it.
  if (refCount > in.Remaining() / kCrossRefSize) return false;
  p.refs.reserve(refCount);
  std::size_t end = 0;  // the first character after the previous reference
  for (uint16_t i = 0; i < refCount; ++i) {
    HelpCrossRef r;
    if (!in.U16(r.start) || !in.U16(r.length) || !in.U16(r.context)) return false;
    // After a reference with start 4 and length 5, end is 9: the next one may start at 9 but not
    // at 8. The sum is taken in size_t because two 16-bit values can exceed 65535.
    if (r.length == 0 || r.start < end || std::size_t{r.start} + r.length > length) return false;
    end = std::size_t{r.start} + r.length;
    p.refs.push_back(r);
  }
  return true;
}

// Once the count has been read, at is known to lie inside bytes, so the subtraction below cannot
// wrap.
bool ReadTopic(std::span<const uint8_t> bytes, std::size_t at, HelpTopic& topic) {
  ByteReader in(bytes, at);
  uint16_t count = 0;
  if (!in.U16(count) || count == 0) return false;
  // Each paragraph takes at least its head: a count the file cannot hold fails before the
  // vector grows.
  if (count > (bytes.size() - at) / kParagraphHeadSize) return false;
  topic.paragraphs.resize(count);
  for (HelpParagraph& p : topic.paragraphs) {
    if (!ReadParagraph(in, p)) return false;
  }
  return true;
}

}  // namespace

// An index beyond topics counts as no topic, so an inconsistent book gives nullptr instead of a
// read outside the vector.
const HelpTopic* HelpBook::Find(uint16_t context) const {
  auto it = contexts.find(context);
  if (it == contexts.end() || it->second >= topics.size()) return nullptr;
  return &topics[it->second];
}

std::string WriteHelpFile(const HelpBook& book) {
  std::string out(kMagic);
  PutU16(out, kVersion);
  PutU16(out, static_cast<uint16_t>(book.contexts.size()));
  PutU32(out, 0);  // the file's length, set at the end
  const std::size_t table = out.size();
  // Reserves the table so that the topics land at their final offsets. Bytes 2 and 3 of each entry
  // keep this zero.
  out.append(book.contexts.size() * kContextEntrySize, '\0');
  std::vector<uint32_t> topicOffsets;
  for (const HelpTopic& topic : book.topics) {
    topicOffsets.push_back(static_cast<uint32_t>(out.size()));
    PutTopic(out, topic);
  }
  std::size_t entry = table;
  // The map runs in ascending order of context, which is the order the parser insists on. Contexts
  // with the same topic index get the same offset.
  for (const auto& [context, topic] : book.contexts) {
    out[entry] = static_cast<char>(context & 0xFF);
    out[entry + 1] = static_cast<char>(context >> 8);
    SetU32(out, entry + 4, topicOffsets[topic]);
    entry += kContextEntrySize;
  }
  SetU32(out, kFileLengthOffset, static_cast<uint32_t>(out.size()));
  return out;
}

std::optional<HelpBook> ParseHelpFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || bytes.size() > kMaxHelpFileSize) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
    return std::nullopt;
  }
  ByteReader header(bytes, kVersionOffset);  // version, context count, file length
  uint16_t version = 0, contextCount = 0;
  uint32_t fileLength = 0;
  if (!header.U16(version) || !header.U16(contextCount) || !header.U32(fileLength)) {
    return std::nullopt;
  }
  if (version != kVersion || contextCount == 0 || fileLength != bytes.size()) return std::nullopt;
  // At most 16 + 65535 * 8 = 524296, so this cannot overflow.
  const std::size_t tableEnd = kHeaderSize + contextCount * kContextEntrySize;
  if (tableEnd > bytes.size()) return std::nullopt;

  HelpBook book;
  std::map<uint32_t, std::size_t> topicAt;  // offset -> index into book.topics
  ByteReader table(bytes, kHeaderSize);
  for (uint16_t i = 0; i < contextCount; ++i) {
    uint16_t context = 0, zero = 0;
    uint32_t offset = 0;
    if (!table.U16(context) || !table.U16(zero) || !table.U32(offset)) return std::nullopt;
    if (zero != 0 || offset < tableEnd || offset >= bytes.size()) return std::nullopt;
    // An equal context fails too, so the emplace below always inserts.
    if (!book.contexts.empty() && context <= book.contexts.rbegin()->first) return std::nullopt;
    // A new offset gets the index its topic is about to take, which holds because the push_back
    // follows at once. A later context with the same offset finds that index and shares the topic.
    auto [it, isNew] = topicAt.try_emplace(offset, book.topics.size());
    if (isNew) {
      HelpTopic topic;
      if (!ReadTopic(bytes, offset, topic)) return std::nullopt;
      book.topics.push_back(std::move(topic));
    }
    book.contexts.emplace(context, it->second);
  }
  return book;
}

}  // namespace kavelo
