#pragma once
// The CD titles and song titles that contain a text anywhere, compared as the title searches
// compare (Upper(Fold(...)) of both, engine/text_routines.h: "maenner" finds "Männer"). Read
// from the tables in record order (records carrying the deletion mark are passed over); no
// work area moves.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct TitleMatch {
  int32_t cdRecNo = 0;
  int32_t songRecNo = 0;  // 0: the CD's own title matched
  int32_t songNr = 0;
  std::string nr;         // the CD's, as stored
  std::string cdTitel;    // trimmed, code page 437
  std::string songTitel;  // empty for a CD's own title
};

// The matches of text (code page 437; blanks around it do not count) among the CDs whose Art
// is art (upper case; empty: every CD); a song matches for the first such CD of its number.
// In the order of the CD numbers, each CD's own title before its songs in song number order.
// A blank text matches nothing. tick, when given, is called once for every
// kTitleMatchTickRecords records read.
std::vector<TitleMatch> FindTitlesContaining(std::string_view text, std::string_view art,
                                             const std::function<void()>& tick = nullptr);
inline constexpr int32_t kTitleMatchTickRecords = 4096;

// How many ticks a search or a statistics pass over the open catalogue gives at most.
int64_t TicksOfCatalogue(int32_t recordsPerTick);

}  // namespace kavelo
