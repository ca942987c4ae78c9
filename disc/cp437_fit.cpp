#include "disc/cp437_fit.h"

#include "disc/input_text.h"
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

}  // namespace

std::string ToCp437(std::string_view utf8, int* replaced) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    if (!NextUtf8(utf8, &i, &cp)) {
      ++i;
      out.push_back('?');
      ++*replaced;
      continue;
    }
    if (cp == '\t') {
      out.push_back(' ');
      continue;
    }
    int b = (cp < 0x20 || cp == 0x7F) ? -1 : UnicodeToCp437(cp);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back(StandIn(cp));
      ++*replaced;
    }
  }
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
