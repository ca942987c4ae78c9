/*
 * Keeps the formatted time in text_ and compares it with a fresh reading on Update, so Draw works
 * from the stored text and an unchanged second costs no redraw.
 */
#include "tv/clock_view.h"

#include <ctime>

namespace kavelo {

namespace {
// Colour 2 of the owner: the menu bar's normal text.
constexpr uint8_t cClock = 2;
}  // namespace

TimeOfDay LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

// text_ is formatted by calling source_, so source_ must stay declared before it in the class.
TClockView::TClockView(const TRect& bounds, TimeSource source)
    : TView(bounds), source_(std::move(source)), text_(Format(source_())) {
  growMode = gfGrowLoX | gfGrowHiX;
}

std::string TClockView::Format(const TimeOfDay& time) {
  auto two = [](int value) {
    // The remainder keeps two digits whatever the source returns: 7 gives "07", 123 gives "23".
    const unsigned v = static_cast<unsigned>(value) % 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  return two(time.hour) + ":" + two(time.minute) + ":" + two(time.second);
}

void TClockView::Draw() {
  TDrawBuffer b;
  const uint8_t attr = MapColor(cClock);
  b.MoveChar(0, ' ', attr, size.x);
  const int len = static_cast<int>(text_.size());
  if (len <= size.x) {
    b.MoveStr(size.x - len, text_, attr);
  } else {
    // In a view narrower than the text the start is kept and the end cut.
    b.MoveStr(0, text_, attr, size.x);
  }
  WriteLine(0, 0, size.x, 1, b);
}

void TClockView::Update() {
  std::string text = Format(source_());
  if (text == text_) return;
  text_ = std::move(text);
  DrawView();
}

}  // namespace kavelo
