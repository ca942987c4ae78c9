/*
 * Draws the shown CD row by row: the record fills the shared form, the layout turns the form into
 * positioned texts, and each row is composed in a line buffer before it is written.
 */
#include "record/record_view.h"

#include "record/cd_form.h"
#include "record/record_view_layout.h"
#include "store/settings_file.h"
#include "store/shown_cd.h"
#include "tv/draw_buffer.h"

namespace kavelo {

TRecordView::TRecordView(const TRect& bounds) : TView(bounds) {}

void TRecordView::Draw() {
  const ShownCd shown = CurrentShownCd();
  CdForm& form = TheCdForm();
  // The form is shared, so a redraw overwrites whatever it held.
  RecordToDisplay(shown.cd, form);
  const int32_t recNo = shown.recNo;
  std::vector<RecordViewText> texts = RecordViewLayout(form, recNo, shown.recCount, shown.lUpdate);
  uint8_t labelAttr = MapColor(kRecordLabelColour);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer line;
    // Blanking the whole row first keeps remains of longer, earlier texts off the screen.
    line.MoveChar(0, ' ', labelAttr, size.x);
    for (const RecordViewText& t : texts) {
      if (t.y != y) continue;
      line.MoveStr(t.x, t.text, MapColor(t.colour));
    }
    WriteLine(0, y, size.x, 1, line);
  }
  CatalogSettings().SavedRecNo = recNo;
}

}  // namespace kavelo
