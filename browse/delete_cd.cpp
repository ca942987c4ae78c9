#include "browse/delete_cd.h"

#include <cstdint>
#include <vector>

#include "browse/art_filter.h"
#include "browse/lists_state.h"
#include "browse/text_query.h"
#include "engine/editing.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_records.h"
#include "store/journaled_changes.h"
#include "tv/commands.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

// A CD by its number and title, which hold whatever the delete does to the tables.
struct CdMark {
  bool valid = false;
  std::string nr;
  std::string titel;
};

CdMark MarkOfCurrent() {
  return CdMark{true, std::string(Buffers().Cd.Nr.View()), std::string(Buffers().Cd.Titel.View())};
}

// The visible CD next to the current one in the current order (step 1 or -1), or none.
CdMark Neighbour(int32_t recNo, int step) {
  GO(recNo);
  SKIP(step);
  CdMark mark;
  if (!dEOF() && !dBOF() && RecNo() != recNo) mark = MarkOfCurrent();
  GO(recNo);
  return mark;
}

// Goes to the CD of mark: the first visible CD with its number and title, else the first
// with its number. False when none has the number.
bool GoToMark(const CdMark& mark) {
  if (!mark.valid) return false;
  FIND(mark.nr);
  if (!IndexFound()) return false;
  const int32_t first = RecNo();
  while (!dEOF() && Buffers().Cd.Nr.View() == mark.nr) {
    if (Buffers().Cd.Titel.View() == mark.titel) return true;
    SKIP(1);
  }
  GO(first);
  return true;
}

// Whether a CD is left when the filter is not looked at (marked records do not count).
bool AnyCdLeft() {
  const CdFilterLifted allCds;
  GoTop();
  return !dEOF();
}

}  // namespace

std::string DeleteQuestion() {
  return std::string(1, kCentreMark) + "CD " + LTrim(Buffers().Cd.Nr.View()) + " \"" +
         RTrim(Buffers().Cd.Titel.View()) + "\"\r" + kCentreMark + "endgültig löschen?"_cp;
}

void DeleteCurrentCd() {
  const AreaScope cds(kCdArea);
  if (MessageBox(DeleteQuestion(), mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;
  const int32_t recNo = RecNo();
  const CdMark next = Neighbour(recNo, 1);
  const CdMark previous = next.valid ? CdMark{} : Neighbour(recNo, -1);
  DeleteCdWithSongs(recNo);
  // The performer search's place may have been a song of the CD: "Weitersuchen" starts afresh.
  Lists().PerformerFound = false;

  if (GoToMark(next) || GoToMark(previous)) return;
  GoTop();
  if (dEOF() && ArtFilterOn() && AnyCdLeft()) {
    const std::string art = Lists().FilterArt;
    SwitchArtFilterOff();
    GoTop();
    ShowInformation("Keine CD der Art " + art + " ist mehr da;\rder Filter ist aus.");
  }
}

}  // namespace kavelo
