#include "store/title_matches.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

// Blanks after a title before it is folded: the folding writes ä as "AE" and cuts the result
// back to the text's length, so that room keeps the end of a title of up to this many
// umlauts.
constexpr std::size_t kFoldRoom = 16;

bool Expands(unsigned char c) {
  // ä ö ü Ä Ö Ü ß in code page 437
  return c == 0x84 || c == 0x94 || c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1;
}

// The folding of every character that folds into one character (the others expand).
const std::array<char, 256>& SingleFold() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const char in = static_cast<char>(c);
      char out = in;
      if (!Expands(static_cast<unsigned char>(c))) FoldUpperInto(std::string_view(&in, 1), &out);
      t[static_cast<std::size_t>(c)] = out;
    }
    return t;
  }();
  return table;
}

// The folded form of width bytes at text into *out (reused between calls).
void FoldField(const char* text, std::size_t width, std::string* out) {
  bool expands = false;
  for (std::size_t i = 0; i < width; ++i) expands |= Expands(static_cast<unsigned char>(text[i]));
  if (!expands) {
    const std::array<char, 256>& fold = SingleFold();
    out->resize(width);
    for (std::size_t i = 0; i < width; ++i) {
      (*out)[i] = fold[static_cast<unsigned char>(text[i])];
    }
    return;
  }
  std::string padded(text, width);
  padded.append(kFoldRoom, ' ');
  out->resize(padded.size());
  FoldUpperInto(padded, out->data());
}

}  // namespace

int64_t TicksOfCatalogue(int32_t recordsPerTick) {
  int64_t records = 0;
  for (int area : {kCdArea, kSongArea}) {
    if (WorkArea* a = AreaTable(area)) records += a->RecCount();
  }
  return records / recordsPerTick;
}

std::vector<TitleMatch> FindTitlesContaining(std::string_view text, std::string_view art,
                                             const std::function<void()>& tick) {
  std::vector<TitleMatch> matches;
  const std::string trimmed = LTrim(RTrim(text));
  if (trimmed.empty()) return matches;
  std::string query;
  FoldField(trimmed.data(), trimmed.size(), &query);
  query = RTrim(query);
  int32_t sinceTick = 0;
  auto step = [&] {
    if (tick && ++sinceTick == kTitleMatchTickRecords) {
      sinceTick = 0;
      tick();
    }
  };
  // The shown CDs by number (the first of a number), for the songs.
  struct Cd {
    int32_t recNo;
    std::string nr, titel;
  };
  std::unordered_map<std::string, Cd> cdOfNr;
  std::string folded;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    step();
    if (!art.empty() && Upper(cd.Art.View()) != art) return;
    const std::string nr = cd.Nr.Str();
    const std::string titel = RTrim(cd.Titel.View());
    cdOfNr.emplace(nr, Cd{recNo, nr, titel});
    FoldField(titel.data(), titel.size(), &folded);
    if (folded.find(query) != std::string::npos) matches.push_back({recNo, 0, 0, nr, titel, {}});
  });
  const RawField songTitel = RawFieldOf(kSongArea, "TITEL");
  const RawField songCdNr = RawFieldOf(kSongArea, "CDNR");
  const RawField songNr = RawFieldOf(kSongArea, "SONGNR");
  ScanRawTable(kSongArea, [&](const uint8_t* record, int32_t recNo) {
    step();
    const char* titel = reinterpret_cast<const char*>(record + songTitel.offset);
    FoldField(titel, songTitel.width, &folded);
    if (folded.find(query) == std::string::npos) return;
    const std::string nr(reinterpret_cast<const char*>(record + songCdNr.offset), songCdNr.width);
    auto cd = cdOfNr.find(nr);
    if (cd == cdOfNr.end()) return;
    const std::string number(reinterpret_cast<const char*>(record + songNr.offset), songNr.width);
    matches.push_back({cd->second.recNo, recNo, TextToInt32(number), nr, cd->second.titel,
                       RTrim(std::string_view(titel, songTitel.width))});
  });
  std::stable_sort(matches.begin(), matches.end(), [](const TitleMatch& a, const TitleMatch& b) {
    if (a.nr != b.nr) return a.nr < b.nr;
    if (a.cdRecNo != b.cdRecNo) return a.cdRecNo < b.cdRecNo;
    return a.songNr < b.songNr;
  });
  return matches;
}

}  // namespace kavelo
