#include "browse/title_search.h"

#include "browse/go_if_record.h"
#include "browse/list_help_contexts.h"
#include "browse/text_query.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/key_functions.h"

namespace kavelo {

namespace {

// The slots of the catalogue's index files (catalog_tables.h).
constexpr int kNumberOrder = 1;
constexpr int kTitleOrder = 2;
constexpr int kCdTitleLength = 40;
constexpr int kSongTitleLength = 32;

const std::string kTitleLine = "Geben Sie bitte den Titel oder seinen Anfang ein:"_cp;
const std::string kTabLine = "(TAB nächstes Feld)"_cp;

// Asks a title; true with a text that is not blank. A blank text gets its message.
bool AskTitle(std::string_view dialogTitle, uint16_t helpCtx, int maxLength, std::string& text) {
  const TextQuery query{dialogTitle, helpCtx, kTitleLine, kTabLine, "Titel: ", maxLength};
  if (!AskText(query, text)) return false;
  if (TitleKeyPrefix(text).empty()) {
    ShowInformation("Kein Suchtext eingegeben.");
    return false;
  }
  return true;
}

bool KeyBegins(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

// In the song table (CDSTITEL controlling, standing on a song whose key begins with prefix):
// the first song from there on whose CD the CD table shows. Found: the song table stands on
// it (record number in songRecNo), the CD table on its CD; not found: false.
bool SongWithVisibleCd(const std::string& prefix, int32_t& songRecNo) {
  AreaScope area(kSongArea);
  while (!dEOF() && KeyBegins(KeySongTitel(), prefix)) {
    const std::string cdNr(Buffers().Song.CdNr.View());
    songRecNo = RecNo();
    area.Switch(kCdArea);
    FIND(cdNr);
    const bool shown = IndexFound();
    area.Switch(kSongArea);
    if (shown) return true;
    SKIP(1);
  }
  return false;
}

}  // namespace

std::string TitleKeyPrefix(const std::string& text) {
  if (RTrim(text).empty()) return std::string();
  return Upper(Fold(text));
}

void FindCdByTitle() {
  const AreaScope cds(kCdArea);
  std::string text;
  if (!AskTitle("CD suchen", hcFindCdTitle, kCdTitleLength, text)) return;
  const int32_t kept = RecNo();
  SET_ORDER_TO(kTitleOrder);
  FIND(TitleKeyPrefix(text));
  const bool found = IndexFound();
  const int32_t target = found ? RecNo() : kept;
  SET_ORDER_TO(kNumberOrder);
  GoIfRecord(target);
  if (!found) ShowInformation("Kein CD-Titel beginnt mit\r\"" + text + "\".");
}

void FindSongByTitle(bool& foundFlag) {
  const AreaScope cds(kCdArea);
  std::string text;
  foundFlag = false;
  if (!AskTitle("Song suchen", hcFindSongTitle, kSongTitleLength, text)) return;
  const int32_t keptCd = RecNo();
  const std::string prefix = TitleKeyPrefix(text);
  bool found = false;
  {
    const AreaScope songs(kSongArea);
    const int32_t keptSong = RecNo();
    SET_ORDER_TO(kTitleOrder);
    FIND(prefix);
    int32_t songRecNo = 0;
    found = IndexFound() && SongWithVisibleCd(prefix, songRecNo);
    SET_ORDER_TO(kNumberOrder);
    GoIfRecord(found ? songRecNo : keptSong);
  }
  if (found) {
    foundFlag = true;
    return;
  }
  GoIfRecord(keptCd);
  ShowInformation("Kein Song-Titel beginnt mit\r\"" + text + "\".");
}

}  // namespace kavelo
