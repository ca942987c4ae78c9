#include "record/record_view.h"

#include "engine/navigation.h"
#include "record/cd_form.h"
#include "record/record_view_layout.h"
#include "store/catalog_buffers.h"
#include "store/settings_file.h"
#include "tv/draw_buffer.h"

namespace kavelo {

TRecordView::TRecordView(const TRect& bounds) : TView(bounds) {}

void TRecordView::Draw() {
  CdForm& form = TheCdForm();
  RecordToDisplay(Buffers().Cd, form);
  int32_t recNo = RecNo();
  std::vector<RecordViewText> texts = RecordViewLayout(form, recNo, RecCount(), LUpdate());
  uint8_t labelAttr = MapColor(kRecordLabelColour);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer line;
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
