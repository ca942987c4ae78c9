/*
 * Formats and parses dates by the date format and century switch in the engine state, and sounds
 * the bell from the same settings. Settings are read at each call, so a change counts from the
 * next call on.
 */
#include "engine/engine_settings.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/engine_state.h"
#include "platform/console.h"

namespace kavelo {

EngineSettings& Settings() {
  return EngineGlobals().settings;
}

std::string FormatDate(int year, int month, int day) {
  const EngineSettings& s = Settings();
  // Without century, 2005 becomes 5 and is printed as 05 by %02d.
  int y = s.century ? year : year % 100;
  char text[32];
  if (s.dateFormat == DateFormat::kGerman) {
    std::snprintf(text, sizeof text, s.century ? "%02d.%02d.%04d" : "%02d.%02d.%02d", day, month,
                  y);
  } else {
    std::snprintf(text, sizeof text, s.century ? "%02d/%02d/%04d" : "%02d/%02d/%02d", month, day,
                  y);
  }
  return text;
}

bool ParseDate(const std::string& text, int* year, int* month, int* day) {
  constexpr int kCenturyPivot = 30;
  constexpr int kMaxYear = 9999;
  bool german = Settings().dateFormat == DateFormat::kGerman;
  int a = 0, b = 0, y = 0;
  int got = std::sscanf(text.c_str(), german ? "%d.%d.%d" : "%d/%d/%d", &a, &b, &y);
  if (got != 3) return false;
  *day = german ? a : b;
  *month = german ? b : a;
  // Against the pivot 30, 29 becomes 2029 and 30 becomes 1930; years from 100 up stay as written.
  if (y >= 0 && y < 100) y += y < kCenturyPivot ? 2000 : 1900;
  *year = y;
  // The outputs are set before this check, so after false they may be out of range.
  return *day >= 1 && *day <= 31 && *month >= 1 && *month <= 12 && y >= 0 && y <= kMaxYear;
}

void Bell() {
  if (!HasConsole()) return;
  const BellSettings& bell = Settings().bell;
  for (int i = 0; i < bell.tones; ++i) {
    // The pause lies between tones; none comes before the first.
    if (i > 0 && bell.gapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(bell.gapMs));
    TheConsole().Sound(bell.frequencyHz, bell.toneMs);
  }
}

}  // namespace kavelo
