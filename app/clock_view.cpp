/*
 * Keeps the last shown time as text, which both drawing and change detection use.
 */
#include "app/clock_view.h"

#include <cstdio>

namespace kavelo {

namespace {

constexpr uint8_t kTextColor = 1;

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

TClockView::TClockView(const TRect& bounds) : TView(bounds), text_(TimeText(LocalNow())) {}

void TClockView::Draw() {
  TDrawBuffer b;
  // Blanks the full width first, so no cell of the buffer is left unset beside the text.
  b.MoveChar(0, ' ', MapColor(kTextColor), size.x);
  b.MoveStr(0, text_, MapColor(kTextColor), size.x);
  WriteLine(0, 0, size.x, 1, b);
}

const TPalette& TClockView::GetPalette() const {
  static const TPalette palette("\x02");
  return palette;
}

void TClockView::Update() {
  std::string now = TimeText(LocalNow());
  // Idle calls come far more often than once a second; comparing the text avoids needless redraws.
  if (now == text_) return;
  text_ = now;
  DrawView();
}

std::string TClockView::TimeText(const std::tm& local) {
  char text[kWidth + 8];
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// In an extent 80 columns wide the view covers columns 71 to 79 of row 0.
TRect ClockBounds(const TRect& extent) {
  TRect r = extent;
  r.a.x = r.b.x - TClockView::kWidth;
  r.b.y = r.a.y + 1;
  return r;
}

}  // namespace kavelo
