/*
 * Turns UTF-8 help texts into a HelpBook, reading each source line by line and checking the cross
 * references at the end. Compiler sorts every line into comment, topic start, blank, layout line
 * or flowing text; converted text gathers in an open paragraph, paragraphs in an open topic, and a
 * finished topic goes into the book with its contexts. Contexts and references are remembered
 * across sources, so a reference may lead forward or into another source. Errors are collected
 * while the work goes on, so that one run can report several; a topic or line that fails is left
 * out of the book.
 */
#include "tools/kavelo-help/help_source.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "platform/cp437.h"

namespace kavelo {

namespace {

constexpr std::string_view kTopicCommand = ".topic";
constexpr char kComment = '#';
constexpr char kRefOpen = '{';
constexpr char kRefClose = '}';
constexpr char kRefTarget = ':';
// Bounds contexts, text lengths and counts alike, so that the casts to uint16_t below lose nothing
// in a book that compiles without errors.
constexpr std::size_t kMaxCount = std::numeric_limits<uint16_t>::max();

std::string Hex(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// Decodes one UTF-8 character at text[i] and advances i; nothing for an invalid sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // The lead byte and all its extra bytes must still be in the text: a two-byte lead as the last
  // byte gives 1 <= 1 and is refused before anything is read past the end.
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds its low six bits: for C3 A4 the lead leaves 3, and 3 << 6 | 0x24
    // gives U+00E4.
    cp = cp << 6 | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Call Source once for each text, then Finish once: it moves the result out, so the object is used
// up afterwards.
class Compiler {
 public:
  void Source(const HelpSource& source) {
    name_ = source.name;
    std::string_view text = source.text;
    lineNo_ = 0;
    // A last line without a line feed is still compiled, while a line feed at the very end adds no
    // further empty line.
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNo_;
      Line(line);
    }
    // A topic never runs on into the next source, which therefore has to begin with a .topic of
    // its own.
    EndTopic();
  }

  HelpCompileResult Finish() {
    // Said only when nothing else went wrong, since a topic dropped for another error would also
    // leave the book empty.
    if (result_.book.topics.empty() && result_.errors.empty()) {
      result_.errors.push_back("Die Hilfequelle enthält kein Thema (.topic).");
    }
    for (const PendingRef& ref : refs_) {
      if (!result_.book.contexts.contains(ref.context)) {
        result_.errors.push_back(ref.where + ": Verweis auf den Hilfekontext " +
                                 std::to_string(ref.context) + ", zu dem es kein Thema gibt.");
      }
    }
    // Contexts 0 to 65535 are 65536 different values, one more than kMaxCount, so range and
    // duplicate checks alone do not rule this out.
    if (result_.book.contexts.size() > kMaxCount) {
      result_.errors.push_back("Mehr als 65535 Hilfekontexte.");
    }
    // The file is built here just to measure it, and only for a book that has no errors so far.
    if (result_.Ok() && WriteHelpFile(result_.book).size() > kMaxHelpFileSize) {
      result_.errors.push_back("Die Hilfedatei würde größer als 4 MiB.");
    }
    return std::move(result_);
  }

 private:
  struct PendingRef {
    // Kept as text because lineNo_ and name_ have moved on by the time Finish checks the
    // reference.
    std::string where;
    uint16_t context;
  };

  std::string Where() const { return name_ + ":" + std::to_string(lineNo_); }
  void Error(const std::string& message) { result_.errors.push_back(Where() + ": " + message); }

  void Line(std::string_view line) {
    // Returns without ending the open paragraph, so the text before and after a comment line flows
    // together.
    if (!line.empty() && line.front() == kComment) return;
    if (line.starts_with(kTopicCommand)) {
      EndTopic();
      StartTopic(line.substr(kTopicCommand.size()));
      return;
    }
    const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
    if (!inTopic_) {
      if (!blank) Error("Text vor dem ersten .topic.");
      return;
    }
    if (blank) {
      // The open paragraph has to be stored first: it decides whether the topic has any text yet,
      // and it must stand before the empty line.
      EndParagraph();
      // An empty paragraph that does not wrap stands for one empty line; at the start of a topic
      // none is added.
      if (!topic_.paragraphs.empty()) topic_.paragraphs.push_back({false, "", {}});
      return;
    }
    HelpParagraph piece;
    if (!Convert(line, piece)) return;
    if (line.front() == ' ') {
      EndParagraph();
      // Trailing blanks go, except those inside a reference.
      const std::size_t keep =
          piece.refs.empty() ? 0 : piece.refs.back().start + piece.refs.back().length;
      while (piece.text.size() > keep && piece.text.back() == ' ') piece.text.pop_back();
      piece.wraps = false;
      Append(std::move(piece));
    } else {
      JoinParagraph(std::move(piece));
    }
  }

  // Opens the topic even when its list has errors, so that the lines below it are still checked
  // and do not count as text before the first topic.
  void StartTopic(std::string_view list) {
    inTopic_ = true;
    topicLine_ = Where();
    topicContexts_.clear();
    while (true) {
      const std::size_t comma = list.find(',');
      std::string_view item = list.substr(0, comma);
      const std::size_t first = item.find_first_not_of(' ');
      const std::size_t last = item.find_last_not_of(' ');
      item = first == std::string_view::npos ? std::string_view()
                                             : item.substr(first, last - first + 1);
      unsigned value = 0;
      auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
      // An empty item, as after a trailing comma, is an error. Comparing ptr with the end refuses
      // "12x", of which from_chars would read just the 12.
      if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() ||
          value > kMaxCount) {
        Error("Hilfekontext \"" + std::string(item) + "\" ist keine Zahl von 0 bis 65535.");
      } else if (!usedContexts_.insert(static_cast<uint16_t>(value)).second) {
        Error("Der Hilfekontext " + std::to_string(value) + " hat schon ein Thema.");
      } else {
        topicContexts_.push_back(static_cast<uint16_t>(value));
      }
      if (comma == std::string_view::npos) break;
      list = list.substr(comma + 1);
    }
  }

  // Runs at the next .topic and at the end of each source. Messages use topicLine_, because the
  // current line already lies past the topic's start.
  void EndTopic() {
    EndParagraph();
    if (!inTopic_) return;
    inTopic_ = false;
    // Only empty lines are cut from the end; they were stored when met, before it was known
    // whether text would follow.
    while (!topic_.paragraphs.empty() && !topic_.paragraphs.back().wraps &&
           topic_.paragraphs.back().text.empty()) {
      topic_.paragraphs.pop_back();
    }
    if (topic_.paragraphs.empty()) {
      result_.errors.push_back(topicLine_ + ": Das Thema hat keinen Text.");
    } else if (topic_.paragraphs.size() > kMaxCount) {
      // With no valid context the topic is dropped without a message here, as StartTopic has
      // already reported each bad item.
      result_.errors.push_back(topicLine_ + ": Das Thema hat mehr als 65535 Absätze.");
    } else if (!topicContexts_.empty()) {
      // Taken before push_back, this is the new topic's own index; all its contexts lead to it.
      const std::size_t index = result_.book.topics.size();
      result_.book.topics.push_back(std::move(topic_));
      for (uint16_t context : topicContexts_) result_.book.contexts.emplace(context, index);
    }
    topic_ = HelpTopic();
  }

  void JoinParagraph(HelpParagraph piece) {
    if (!paragraph_) {
      paragraph_ = std::move(piece);
      return;
    }
    // The joining blank counts too: after "Neue CD" (7 characters) the shift is 8, so a reference
    // at 0 in the new piece moves to 8. The length check below also keeps the shifted starts
    // within 16 bits.
    const std::size_t shift = paragraph_->text.size() + 1;
    if (shift + piece.text.size() > kMaxCount) {
      Error("Der Absatz ist länger als 65535 Zeichen.");
      return;
    }
    paragraph_->text += ' ';
    paragraph_->text += piece.text;
    for (HelpCrossRef ref : piece.refs) {
      ref.start = static_cast<uint16_t>(ref.start + shift);
      paragraph_->refs.push_back(ref);
    }
  }

  void EndParagraph() {
    if (!paragraph_) return;
    Append(std::move(*paragraph_));
    paragraph_.reset();
  }

  void Append(HelpParagraph paragraph) {
    if (paragraph.refs.size() > kMaxCount) {
      Error("Der Absatz hat mehr als 65535 Verweise.");
      return;
    }
    topic_.paragraphs.push_back(std::move(paragraph));
  }

  // The line's text in code page 437 with its cross references; false (with errors) when the
  // line cannot be converted.
  bool Convert(std::string_view line, HelpParagraph& out) {
    // i counts UTF-8 bytes of the line, whereas reference positions count code page 437 characters
    // in out.text: an "ä" takes two bytes here and one there.
    std::size_t i = 0;
    constexpr std::size_t kNoRef = std::string::npos;
    std::size_t refStart = kNoRef;  // index into out.text of an open reference
    while (i < line.size()) {
      const char c = line[i];
      if (c == kRefOpen && refStart == kNoRef) {
        if (i + 1 < line.size() && line[i + 1] == kRefOpen) {
          out.text += kRefOpen;
          i += 2;
          continue;
        }
        refStart = out.text.size();
        ++i;
        continue;
      }
      if (c == kRefOpen) {
        Error("\"{\" innerhalb eines Verweises.");
        return false;
      }
      // Outside a reference a ':' is ordinary text. For "{Neue CD:1102}" at the line's start,
      // refStart is 0 and the text has 7 characters, which gives the reference 0, 7, 1102.
      if (c == kRefTarget && refStart != kNoRef) {
        const std::size_t close = line.find(kRefClose, i);
        if (close == std::string_view::npos) {
          Error("Der Verweis endet nicht mit \"}\".");
          return false;
        }
        std::string_view digits = line.substr(i + 1, close - i - 1);
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The digits must fill the whole space up to the '}'; a blank before or after the number
        // is refused.
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() ||
            value > kMaxCount) {
          Error("Verweisziel \"" + std::string(digits) + "\" ist keine Zahl von 0 bis 65535.");
          return false;
        }
        if (out.text.size() == refStart) {
          Error("Der Verweis hat keinen Text.");
          return false;
        }
        out.refs.push_back({static_cast<uint16_t>(refStart),
                            static_cast<uint16_t>(out.text.size() - refStart),
                            static_cast<uint16_t>(value)});
        refs_.push_back({Where(), static_cast<uint16_t>(value)});
        refStart = kNoRef;
        i = close + 1;
        continue;
      }
      std::optional<char32_t> cp = DecodeUtf8(line, i);
      if (!cp) {
        Error("Ungültiges UTF-8.");
        return false;
      }
      if (*cp < 0x20 || *cp == 0x7F) {
        Error("Steuerzeichen " + Hex(*cp) + " (Tabulatoren durch Leerzeichen ersetzen).");
        return false;
      }
      const int b = UnicodeToCp437(*cp);
      if (b < 0) {
        Error("Das Zeichen " + Hex(*cp) + " gibt es in Codepage 437 nicht.");
        return false;
      }
      out.text += static_cast<char>(b);
    }
    // A reference must close on the line where it opens, even when the lines flow into one
    // paragraph.
    if (refStart != kNoRef) {
      Error("Der Verweis endet nicht mit \":Kontext}\".");
      return false;
    }
    // Checked after the loop: in a longer line the 16-bit reference positions may have wrapped,
    // but the caller then discards the whole piece.
    if (out.text.size() > kMaxCount) {
      Error("Die Zeile ist länger als 65535 Zeichen.");
      return false;
    }
    return true;
  }

  HelpCompileResult result_;
  std::string name_;
  int lineNo_ = 0;
  bool inTopic_ = false;
  std::string topicLine_;
  std::vector<uint16_t> topicContexts_;
  std::set<uint16_t> usedContexts_;
  HelpTopic topic_;
  // The wrapping paragraph that further lines may still join; empty outside a topic.
  std::optional<HelpParagraph> paragraph_;
  std::vector<PendingRef> refs_;
};

}  // namespace

// Order matters for duplicates: the later of two topics that claim a context gets the error.
HelpCompileResult CompileHelpSources(const std::vector<HelpSource>& sources) {
  Compiler compiler;
  for (const HelpSource& source : sources) compiler.Source(source);
  return compiler.Finish();
}

}  // namespace kavelo
