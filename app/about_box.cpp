/*
 * Marks the lines of a fixed text for centring, puts them in a small dialog with one button and
 * gives the dialog to RunModal, which owns it from then on.
 */
#include "app/about_box.h"

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

//   0 frame with the title
//   2 first line, 3 second line
//   5..6 the OK button
//   8 frame
constexpr TPoint kBoxSize{36, 9};
constexpr int kTextTop = 2;
constexpr int kTextBottom = 4;
constexpr int kTextMargin = 2;
constexpr int kButtonTop = 5;
constexpr TPoint kButtonSize{10, 2};

}  // namespace

std::string CentredLines(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // The mark waits for a line's first character, so "A\rB\r" gets two marks and the closing
    // return starts no third line.
    if (lineStart && c != '\r') out += kCentreMark;
    out += c;
    lineStart = c == '\r';
  }
  return out;
}

void ShowAboutBox() {
  auto dialog = std::make_unique<TDialog>(TRect(TPoint{0, 0}, kBoxSize), kAboutTitle);
  dialog->Insert(
      new TStaticText(TRect(kTextMargin, kTextTop, kBoxSize.x - kTextMargin, kTextBottom),
                      CentredLines(kAboutText)));
  // (36 - 10) / 2 = 13, which leaves 13 columns free on either side.
  int buttonLeft = (kBoxSize.x - kButtonSize.x) / 2;
  dialog->Insert(new TButton(
      TRect(buttonLeft, kButtonTop, buttonLeft + kButtonSize.x, kButtonTop + kButtonSize.y), "O~K~",
      cmOK, bfDefault));
  RunModal(std::move(dialog), Placement::kCentred);
}

}  // namespace kavelo
