#include "disc/cp437_fit.h"

#include <algorithm>
#include <vector>

#include "disc/input_text.h"
#include "disc/latin_transliteration.h"
#include "engine/text_routines.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// The nearest letter of U+00C0..U+00FF and U+0100..U+017F ('?' where there is none); only
// used for the characters that code page 437 lacks.
constexpr std::string_view kLatin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY?saaaaaaaceeeeiiiidnooooo/ouuuuy?y";
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOo"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatin1Letters.size() == 0x40);
static_assert(kLatinExtendedA.size() == 0x80);

// The stand-in for a character that code page 437 lacks.
char StandIn(char32_t cp) {
  if (cp >= 0xC0 && cp <= 0xFF) return kLatin1Letters[cp - 0xC0];
  if (cp >= 0x100 && cp <= 0x17F) return kLatinExtendedA[cp - 0x100];
  switch (cp) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
    case 0x00B4:
      return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
      return '"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return '-';
    default:
      return '?';
  }
}

bool IsGreekLetter(char32_t cp) {
  return (cp >= 0x386 && cp <= 0x3FF) || (cp >= 0x1F00 && cp <= 0x1FFF);
}

// Appends the code page 437 form of latin (UTF-8, the Latin form of a run of characters):
// what code page 437 has as it is, else the nearest letter, else the plain ASCII form, else
// "?".
void AppendNearest(std::string_view latin, std::string* out) {
  for (std::size_t i = 0; i < latin.size();) {
    const std::size_t start = i;
    char32_t cp = 0;
    if (!NextUtf8(latin, &i, &cp)) {
      ++i;
      out->push_back('?');
      continue;
    }
    int b = (cp < 0x20 || cp == 0x7F) ? -1 : UnicodeToCp437(cp);
    if (b >= 0) {
      out->push_back(static_cast<char>(b));
      continue;
    }
    char standIn = StandIn(cp);
    if (standIn != '?') {
      out->push_back(standIn);
      continue;
    }
    std::string ascii = AsciiForm(latin.substr(start, i - start));
    out->append(ascii.empty() ? std::string("?") : ascii);
  }
}

}  // namespace

std::string ToCp437(std::string_view utf8, int* replaced) {
  const std::string composed = ComposedUtf8(utf8);
  // The characters with their code page 437 byte (-1: none, or a byte that is no character),
  // where they begin in composed; a character that is not well-formed UTF-8 is one byte.
  struct Char {
    std::size_t begin = 0, end = 0;
    char32_t cp = 0;
    int byte = -1;
    bool wellFormed = true;
  };
  std::vector<Char> chars;
  for (std::size_t i = 0; i < composed.size();) {
    Char c;
    c.begin = i;
    if (!NextUtf8(composed, &i, &c.cp)) {
      c.wellFormed = false;
      ++i;
    } else if (c.cp == '\t') {
      c.byte = ' ';
    } else if (c.cp >= 0x20 && c.cp != 0x7F) {
      c.byte = UnicodeToCp437(c.cp);
    }
    c.end = i;
    chars.push_back(c);
  }
  // Code page 437 has a few Greek letters (α, Σ, π, ...): in a Greek word that has others
  // too, they are written in Latin letters with the rest of the word.
  for (std::size_t begin = 0, end = 0; begin < chars.size(); begin = std::max(end, begin + 1)) {
    end = begin;
    bool lacking = false;
    while (end < chars.size() && IsGreekLetter(chars[end].cp)) lacking |= chars[end++].byte < 0;
    if (!lacking) continue;
    for (std::size_t i = begin; i < end; ++i) chars[i].byte = -1;
  }
  std::string out;
  out.reserve(composed.size());
  std::string foreign;  // the run of characters code page 437 lacks, UTF-8
  auto endRun = [&] {
    if (foreign.empty()) return;
    AppendNearest(LatinForm(foreign), &out);
    foreign.clear();
  };
  for (const Char& c : chars) {
    if (!c.wellFormed) {
      endRun();
      out.push_back('?');
      ++*replaced;
    } else if (c.byte >= 0) {
      endRun();
      out.push_back(static_cast<char>(c.byte));
    } else {
      foreign.append(composed, c.begin, c.end - c.begin);
      ++*replaced;
    }
  }
  endRun();
  return out;
}

std::string FitField(std::string_view utf8, std::size_t width, std::string_view label,
                     FitNotes* notes) {
  std::string text = LTrim(RTrim(ToCp437(utf8, &notes->replaced)));
  if (text.size() > width) {
    std::string cut = RTrim(text.substr(0, width));
    notes->cuts.push_back(std::string(label) + " gekürzt auf "_cp + std::to_string(width) +
                          " Zeichen: \"" + text + "\" wird \"" + cut + "\"");
    text = cut;
  }
  return text;
}

}  // namespace kavelo
