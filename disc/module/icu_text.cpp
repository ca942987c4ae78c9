// Normalisation and transliteration with ICU.

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "disc/module/media_module.h"

namespace kavelo::media {

namespace {

// Null when ICU cannot make the transform; Apply and AsciiForm each handle that. US_INV limits id
// to plain ASCII characters.
std::unique_ptr<icu::Transliterator> Make(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
  if (U_FAILURE(status)) return nullptr;
  return t;
}

std::string Apply(icu::Transliterator* t, std::string_view utf8) {
  if (t == nullptr) return std::string(utf8);
  // ICU works on UTF-16, so the text is converted there and back.
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  t->transliterate(text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string ComposedUtf8(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  // The instance belongs to ICU and must not be deleted.
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu::UnicodeString composed = nfc->normalize(text, status);
  if (U_FAILURE(status)) return std::string(utf8);
  std::string out;
  composed.toUTF8String(out);
  return out;
}

std::string LatinForm(std::string_view utf8) {
  // Made at the first call and kept, even when null: a failed attempt is not repeated, and the
  // text then comes back unchanged.
  static const std::unique_ptr<icu::Transliterator> toLatin = Make("Any-Latin");
  return Apply(toLatin.get(), utf8);
}

std::string AsciiForm(std::string_view utf8) {
  static const std::unique_ptr<icu::Transliterator> toAscii = Make("Latin-ASCII");
  // Apply would hand back the input here, which a caller could take for an ASCII form; empty says
  // there is none.
  if (toAscii == nullptr) return std::string();
  std::string out = Apply(toAscii.get(), utf8);
  for (unsigned char c : out) {
    // One byte outside printable ASCII rejects the whole result, so no partly converted text gets
    // out.
    if (c < 0x20 || c > 0x7E) return std::string();
  }
  return out;
}

}  // namespace kavelo::media
