/*
 * Keeps the engine's filter on the CD table and the letter in Lists().FilterArt in step;
 * ArtFilterOn looks at the letter alone, so both must change together. Switching on checks the
 * typed text with ArtOfText, sets both, and lets GoTop show whether a CD is left; if not, both are
 * cleared again.
 */
#include "browse/art_filter.h"

#include "browse/go_if_record.h"
#include "browse/list_help_contexts.h"
#include "browse/lists_state.h"
#include "browse/text_query.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {

namespace {

constexpr int kArtLength = 1;

// Shows only the CDs whose Art is art, in upper case.
void SetArtFilter(const std::string& art) {
  // The lambda holds its own copy of art, since the filter is evaluated after this call has
  // returned. Only the field is raised to upper case, so art must arrive that way.
  SetFilter([art] { return Upper(Buffers().Cd.Art.View()) == art; });
  Lists().FilterArt = art;
}

}  // namespace

// " c " gives "C", while "cd", "5" and a blank text give an empty string.
std::string ArtOfText(const std::string& text) {
  const std::string art = RTrim(LTrim(text));
  if (art.size() != 1) return std::string();
  const char c = art[0];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Upper(art);
  return std::string();
}

void SwitchArtFilterOn() {
  const AreaScope cds(kCdArea);
  std::string text;
  const TextQuery query{"Art-Filter",
                        hcArtFilter,
                        "Welche Art von Tonträgern soll"_cp,
                        "gezeigt werden? (z. B. C für CD)"_cp,
                        "Art: ",
                        kArtLength};
  if (!AskText(query, text)) return;
  const std::string art = ArtOfText(text);
  if (art.empty()) {
    ShowInformation("Die Art ist ein Buchstabe\r(A bis Z).");
    return;
  }
  // Taken before GoTop moves the table, for the way back when the filter matches nothing.
  const int32_t kept = RecNo();
  SetArtFilter(art);
  GoTop();
  if (!dEOF()) return;
  // No CD of that kind: no filter, and the CD that was current.
  ClearFilter();
  Lists().FilterArt.clear();
  GoIfRecord(kept);
  ShowInformation("Keine CD der Art " + art + " vorhanden.");
}

void SwitchArtFilterOff() {
  const AreaScope cds(kCdArea);
  ClearFilter();
  Lists().FilterArt.clear();
  // A table at its end position has no record to return to; then the first CD becomes current.
  if (!GoIfRecord(RecNo())) GoTop();
}

bool ArtFilterOn() {
  return !Lists().FilterArt.empty();
}

}  // namespace kavelo
