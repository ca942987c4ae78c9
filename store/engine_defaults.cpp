/*
 * Assigns the process-wide engine settings one by one, so a repeated call puts back the same
 * values over anything changed since.
 */
#include "store/engine_defaults.h"

#include "engine/engine_settings.h"

namespace kavelo {

namespace {

constexpr int kBellFrequencyHz = 880;
constexpr int kBellTones = 2;
constexpr int kBellToneMs = 50;
constexpr int kBellGapMs = 50;
constexpr int kActivityColumn = 65;
constexpr int kActivityRow = 1;

}  // namespace

// Switches that are not assigned here, such as readOnly, keep the value they had before the call.
void EngineDefaults() {
  EngineSettings& s = Settings();
  s.countryCode = kCountryGermany;
  s.dateFormat = DateFormat::kGerman;
  s.century = false;
  s.bell = BellSettings{kBellFrequencyHz, kBellTones, kBellToneMs, kBellGapMs};
  s.writeThrough = true;
  s.activityColumn = kActivityColumn;
  s.activityRow = kActivityRow;
  s.hideDeleted = true;
  s.engineQuestions = false;
  s.consoleProgress = false;
}

}  // namespace kavelo
