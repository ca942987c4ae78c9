/*
 * Turns bytes of unknown character set into UTF-8. Classify runs NextUtf8 over the whole text
 * before anything is converted, so one decision holds for all of it. DecodeInput then splits the
 * still undecoded bytes into lines, converts each and reports errors with a line number;
 * TextToUtf8 converts in one piece and has no way to report an error. AppendUtf8 does the writing
 * for the Latin-1 conversion.
 */
#include "disc/input_text.h"

namespace kavelo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

enum class Charset { kAscii, kUtf8, kLatin1, kDamaged };

// The character set of bytes; for a damaged text, *badAt is the first byte that is not UTF-8.
Charset Classify(std::string_view bytes, std::size_t* badAt) {
  // Two flags give the four outcomes: "ü" as C3 BC sets only wellFormed, as the single byte FC
  // only malformed, and a text with both forms sets both and is damaged. ASCII bytes set neither.
  bool wellFormed = false;
  bool malformed = false;
  std::size_t firstBad = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    if (NextUtf8(bytes, &i, &cp)) {
      wellFormed = true;
    } else {
      if (!malformed) firstBad = i;
      malformed = true;
      // NextUtf8 leaves i alone on failure, so without this step the loop would never end.
      ++i;
    }
  }
  *badAt = firstBad;
  if (wellFormed && malformed) return Charset::kDamaged;
  if (wellFormed) return Charset::kUtf8;
  return malformed ? Charset::kLatin1 : Charset::kAscii;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  // The cast keeps E4h at 228; a signed char would turn negative and become a huge code point.
  for (char c : bytes) AppendUtf8(&out, static_cast<unsigned char>(c));
  return out;
}

int LineOf(std::string_view bytes, std::size_t at) {
  int line = 1;
  for (std::size_t i = 0; i < at && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

}  // namespace

void AppendUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00FC: FCh >> 6 is 3, giving C3; the low six bits 3Ch give BC.
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// *i must be below text.size(), since the lead byte is read without a test.
bool NextUtf8(std::string_view text, std::size_t* i, char32_t* cp) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  std::size_t p = *i;
  unsigned char lead = at(p);
  int more = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    *cp = lead;
    ++*i;
    // C0 and C1 could only start overlong forms, and F5 and above only values past 10FFFFh, so
    // they fall through to the failure below.
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // A sequence cut off by the end of the text fails here, before at() would read past it.
  if (p + static_cast<std::size_t>(more) >= text.size()) return false;
  for (int k = 1; k <= more; ++k) {
    if (!Continuation(at(p + static_cast<std::size_t>(k)))) return false;
    value = (value << 6) | (at(p + static_cast<std::size_t>(k)) & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 800h), surrogates (ED A0 80 gives D800h) and
  // values past Unicode's end (F4 90 80 80 gives 110000h).
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *cp = value;
  *i = p + static_cast<std::size_t>(more) + 1;
  return true;
}

std::string TextToUtf8(std::string_view bytes) {
  std::size_t badAt = 0;
  Charset set = Classify(bytes, &badAt);
  if (set == Charset::kLatin1 || set == Charset::kDamaged) return Latin1ToUtf8(bytes);
  return std::string(bytes);
}

InputText DecodeInput(std::string_view bytes) {
  InputText text;
  // The mark goes before Classify sees the bytes: it is a well-formed sequence itself and would
  // make a Latin-1 text behind it look damaged.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::size_t badAt = 0;
  Charset set = Classify(bytes, &badAt);
  if (set == Charset::kDamaged) {
    text.ok = false;
    text.error = {LineOf(bytes, badAt), "ungültiges UTF-8"};
    return text;
  }
  text.latin1 = set == Charset::kLatin1;
  std::string_view::size_type start = 0;
  int line = 1;
  // Runs one step past the last byte so that a last line without a line end is stored too. "a\n"
  // gives one line, "a\n\nb" three, an empty source none.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    bool end = i == bytes.size();
    if (!end && bytes[i] == '\0') {
      text.ok = false;
      text.error = {line, "ein Nullbyte im Text"};
      return text;
    }
    if (!end && bytes[i] != '\n' && bytes[i] != '\r') continue;
    std::string_view raw = bytes.substr(start, i - start);
    // Measured in source bytes, so a Latin-1 line may be up to twice as long once converted.
    if (raw.size() > kMaxLineBytes) {
      text.ok = false;
      text.error = {line, "Zeile länger als " + std::to_string(kMaxLineBytes) + " Zeichen"};
      return text;
    }
    if (!(end && raw.empty())) {
      text.lines.push_back(set == Charset::kLatin1 ? Latin1ToUtf8(raw) : std::string(raw));
    }
    if (!end && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
    ++line;
  }
  return text;
}

}  // namespace kavelo
