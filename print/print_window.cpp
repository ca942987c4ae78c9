/*
 * Builds the progress window of a running print and keeps its page line up to date. The page text
 * reads the window's page_ each time it draws, so SetPage has only to change the number and redraw
 * that one view.
 */
#include "print/print_window.h"

#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/push_button.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

constexpr int kNameRow = 2;
constexpr int kPageRow = 3;
constexpr int kButtonTop = 5;
constexpr int kButtonWidth = 14;
constexpr int kButtonHeight = 3;
constexpr int kMargin = 2;

// The page line: computed from the window's page, so that a redraw shows the page now.
class TPageText : public TStaticText {
 public:
  TPageText(const TRect& bounds, const int& page) : TStaticText(bounds, ""), page_(page) {}
  std::string GetText() const override {
    return std::string(1, kCentreMark) + "Seite " + std::to_string(page_);
  }

 private:
  // A reference to the window's page_, so this view must not outlive the window.
  const int& page_;
};

TRect CentredBounds() {
  TRect r(TPoint{0, 0}, TPrintWindow::kSize);
  // Without a desktop the window stays at the top left corner. On a desktop of 80 by 23 it moves
  // by 20 columns and 6 rows.
  if (TProgram::deskTop != nullptr) {
    r.Move((TProgram::deskTop->size.x - TPrintWindow::kSize.x) / 2,
           (TProgram::deskTop->size.y - TPrintWindow::kSize.y) / 2);
  }
  return r;
}

}  // namespace

TPrintWindow::TPrintWindow(std::string_view listName) : TDialog(CentredBounds(), "Drucken") {
  flags = 0;  // neither moved nor closed while the print runs
  options |= ofCentered;
  Insert(new TStaticText(TRect(kMargin, kNameRow, kSize.x - kMargin, kNameRow + 1),
                         std::string(1, kCentreMark) + std::string(listName)));
  pageText_ = new TPageText(TRect(kMargin, kPageRow, kSize.x - kMargin, kPageRow + 1), page_);
  Insert(pageText_);
  const int left = (kSize.x - kButtonWidth) / 2;
  Insert(new TPushButton(TRect(left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight),
                         "Abbru~c~h", cmCancel, bfDefault));
}

void TPrintWindow::SetPage(int page) {
  if (page == page_) return;
  // Set before the redraw, because GetText reads it then.
  page_ = page;
  pageText_->DrawView();
}

}  // namespace kavelo
