#pragma once
// The engine's switches. They start at the engine's own defaults (American conventions,
// writes buffered until close, deleted records shown, questions and progress texts on); the
// program sets its values once at start before it opens a table.

#include <cstdint>
#include <string>

namespace kavelo {

inline constexpr int kCountryUsa = 1;
inline constexpr int kCountryGermany = 5;

enum class DateFormat : uint8_t {
  kAmerican,  // MM/DD/YY
  kGerman,    // DD.MM.YY
};

struct BellSettings {
  int frequencyHz = 440;
  int tones = 1;
  int toneMs = 100;
  int gapMs = 0;
};

struct EngineSettings {
  // Country conventions: under kCountryGermany Fold folds umlauts and sharp s and Upper turns
  // sharp s into SS.
  int countryCode = kCountryUsa;
  DateFormat dateFormat = DateFormat::kAmerican;
  bool century = false;  // four-digit years in date texts
  BellSettings bell;
  // After every REPLACE, Append and DeleteRec: header (date, count) rewritten, file flushed.
  bool writeThrough = false;
  // Activity indicator cell, counted from 1.
  int activityColumn = 80;
  int activityRow = 1;
  // Records carrying the deletion mark are passed over by navigation, Search and CopyTo.
  bool hideDeleted = false;
  // The engine's own yes/no questions (CopyTo over an existing file) and its progress texts
  // on the console (Pack, CopyTo, index build). Esc during Pack asks in any case.
  bool engineQuestions = true;
  bool consoleProgress = true;
  // Tables and index files are opened for reading only (a check of a catalogue that may be
  // write-protected); every write to them is then an I/O error.
  bool readOnly = false;
  // A table whose file holds records past its header's count that no unfinished append
  // explains is opened all the same (a check reports it); otherwise USE refuses it.
  bool openPastCount = false;
  // Several index files of one table are built side by side in threads of their own
  // (BuildIndexFiles); off, or on another file system than the machine's, one after the other.
  bool sideBySideBuilds = true;
};

// The engine's settings, process-wide (in EngineGlobals()).
EngineSettings& Settings();

// A date as text in the date format: DD.MM.YY (German) or MM/DD/YY, four-digit years with
// the century switch.
std::string FormatDate(int year, int month, int day);
// The reverse; false when text is no date of the format. A two-digit year is taken as
// 1930..2029.
bool ParseDate(const std::string& text, int* year, int* month, int* day);

// The engine's beep: the tones of Settings().bell on the console.
void Bell();

}  // namespace kavelo
