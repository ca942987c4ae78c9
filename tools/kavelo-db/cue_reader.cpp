/*
 * Builds one ImportCd from a cue sheet by reading it twice. ScanLines goes over the decoded lines
 * first, stops at the first error, and keeps the start times, file types and genre. The same lines
 * are then joined for libcue, which supplies the titles, performers and date. ReadCueSheet matches
 * the two results by track position and works out durations from the scanned start times, asking
 * audioFrames where a file's last track ends.
 */
#include "tools/kavelo-db/cue_reader.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "disc/duration_text.h"
#include "disc/input_text.h"
#include "disc/media_calls.h"

namespace kavelo {

namespace {

constexpr int kMaxTracks = 99;
constexpr int kSecondsPerMinute = 60;

constexpr std::array<std::string_view, 22> kCommands = {
    "CATALOG",   "CDTEXTFILE", "FILE",     "FLAGS",    "INDEX",      "ISRC",
    "PERFORMER", "POSTGAP",    "PREGAP",   "REM",      "SONGWRITER", "TITLE",
    "TRACK",     "COMPOSER",   "ARRANGER", "MESSAGE",  "DISC_ID",    "GENRE",
    "TOC_INFO1", "TOC_INFO2",  "UPC_EAN",  "SIZE_INFO"};

// What libcue reads after FILE name and after TRACK nn.
constexpr std::array<std::string_view, 6> kFileTypes = {"BINARY", "MOTOROLA", "AIFF",
                                                        "WAVE",   "MP3",      "FLAC"};
constexpr std::array<std::string_view, 10> kTrackModes = {
    "AUDIO",      "CDG",        "MODE1/2048", "MODE1/2352", "MODE2/2048",
    "MODE2/2324", "MODE2/2336", "MODE2/2352", "CDI/2336",   "CDI/2352"};

// The comparison is exact, so callers pass the word through Upper first.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word) {
  for (std::string_view w : words) {
    if (w == word) return true;
  }
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits off the first word of *s (a quoted text is one word, without its quotes).
std::string NextWord(std::string_view* s) {
  *s = Trim(*s);
  std::string word;
  if (!s->empty() && s->front() == '"') {
    std::size_t end = s->find('"', 1);
    // An unclosed quote takes the rest of the line: for "abc without its end quote, end is 4, the
    // word is abc, and the min below keeps the removal within the text.
    if (end == std::string_view::npos) end = s->size();
    word = std::string(s->substr(1, end - 1));
    s->remove_prefix(std::min(end + 1, s->size()));
    return word;
  }
  std::size_t end = s->find_first_of(" \t");
  if (end == std::string_view::npos) end = s->size();
  word = std::string(s->substr(0, end));
  s->remove_prefix(end);
  return word;
}

std::string Upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

bool Digits(std::string_view s, int64_t max, int64_t* value) {
  // At most six digits, so the value cannot overflow and from_chars needs no error check. A sign
  // is refused by the digit test, which keeps negative numbers out.
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(s.data(), s.data() + s.size(), *value);
  return *value <= max;
}

// mm:ss:ff in frames, or false.
bool ParseTime(std::string_view text, int64_t* frames) {
  std::size_t a = text.find(':');
  // A missing first colon passes npos on to b, so one test covers both. 03:25:40 gives 205 seconds
  // times kFramesPerSecond, plus 40 frames.
  std::size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  int64_t m = 0, s = 0, f = 0;
  if (!Digits(text.substr(0, a), 999999, &m) || !Digits(text.substr(a + 1, b - a - 1), 59, &s) ||
      !Digits(text.substr(b + 1), kFramesPerSecond - 1, &f)) {
    return false;
  }
  *frames = (m * kSecondsPerMinute + s) * kFramesPerSecond + f;
  return true;
}

struct ScannedTrack {
  int line = 0;
  int fileIndex = 0;
  // In frames from the start of the file; -1 means that no INDEX 01 has been seen yet, as a parsed
  // time is 0 or more.
  int64_t index01 = -1;
};

struct Scan {
  std::string genre;
  std::vector<std::string> fileTypes;  // per FILE line, upper case
  std::vector<ScannedTrack> tracks;
};

// Our own pass over the lines (see the header); fills scan or returns the error.
std::optional<ReadResult> ScanLines(const std::vector<std::string>& lines, Scan* scan) {
  // Counts the FILE lines and is also the number of the current file. ScannedTrack::fileIndex
  // therefore starts at 1, and its type is at fileIndex - 1 in fileTypes.
  int files = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    std::string_view rest = lines[i];
    if (Trim(rest).empty()) continue;
    std::string command = Upper(NextWord(&rest));
    bool known = false;
    for (std::string_view c : kCommands) known = known || c == command;
    if (!known) return Failed(line, "unbekannter Befehl \"" + command + "\"");
    if (command == "FILE") {
      if (NextWord(&rest).empty()) return Failed(line, "FILE ohne Dateinamen");
      std::string type = Upper(NextWord(&rest));
      if (!OneOf(kFileTypes, type)) return Failed(line, "unbekannter Dateityp \"" + type + "\"");
      scan->fileTypes.push_back(type);
      ++files;
    } else if (command == "TRACK") {
      if (files == 0) return Failed(line, "TRACK vor der ersten FILE-Zeile");
      // Tested before the push, so the 99th track is accepted and the 100th is refused.
      if (scan->tracks.size() == static_cast<std::size_t>(kMaxTracks)) {
        return Failed(line, "mehr als " + std::to_string(kMaxTracks) + " Tracks");
      }
      std::string number = NextWord(&rest);
      std::string mode = Upper(NextWord(&rest));
      int64_t n = 0;
      if (!Digits(number, 99, &n) || n < 1) {
        return Failed(line, "Tracknummer \"" + number + "\" ungültig");
      }
      if (!OneOf(kTrackModes, mode)) return Failed(line, "unbekannte Trackart \"" + mode + "\"");
      scan->tracks.push_back({line, files, -1});
    } else if (command == "INDEX") {
      if (scan->tracks.empty()) return Failed(line, "INDEX vor dem ersten TRACK");
      std::string number = NextWord(&rest);
      std::string time = NextWord(&rest);
      int64_t n = 0, frames = 0;
      if (!Digits(number, 99, &n)) return Failed(line, "INDEX-Nummer \"" + number + "\" ungültig");
      if (!ParseTime(time, &frames)) {
        return Failed(line, "INDEX-Zeit \"" + time + "\" ist keine Zeit mm:ss:ff");
      }
      ScannedTrack& track = scan->tracks.back();
      // Other index numbers, such as the pregap's 00, are checked for form but not kept.
      if (n == 1) {
        // Both ways through the body leave the loop, so just the track directly before is
        // compared. In a new file the times start again, hence the break on another fileIndex.
        // Equal times are refused as well: after 04:00:00 the next track may start at 04:00:01 at
        // the earliest.
        for (auto it = scan->tracks.rbegin() + 1; it != scan->tracks.rend(); ++it) {
          if (it->fileIndex != track.fileIndex) break;
          if (it->index01 >= frames) {
            return Failed(line, "INDEX 01 " + time + " liegt nicht nach dem vorigen Track");
          }
          break;
        }
        track.index01 = frames;
      }
    } else if (command == "REM") {
      std::string key = Upper(NextWord(&rest));
      // A later REM GENRE replaces an earlier one; other REM keys are skipped without an error.
      if (key == "GENRE") scan->genre = NextWord(&rest);
    }
  }
  // Has to wait until every line is read, because a track's INDEX 01 may come after other lines.
  // The error names the TRACK line. From here on each index01 is 0 or more.
  for (const ScannedTrack& track : scan->tracks) {
    if (track.index01 < 0) return Failed(track.line, "TRACK ohne INDEX 01");
  }
  if (scan->tracks.empty()) return Failed(0, "kein TRACK in der Cue-Datei");
  return std::nullopt;
}

}  // namespace

ReadResult ReadCueSheet(std::string_view bytes, const AudioFrames& audioFrames) {
  InputText text = DecodeInput(bytes);
  if (!text.ok) return Failed(text.error.line, text.error.message);
  Scan scan;
  if (auto failure = ScanLines(text.lines, &scan)) return *failure;
  std::string joined;
  // Every line gets a plain LF, the last one too, whatever line ends the source had.
  for (const std::string& line : text.lines) joined += line + "\n";
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  if (calls == nullptr) return Failed(0, why);
  const CueTexts sheet = calls->readCueTexts(joined);
  // The loop below uses one position for both lists, so a differing track count has to stop here
  // or it would pair the wrong tracks or read past the end.
  if (!sheet.ok || sheet.tracks.size() != scan.tracks.size()) {
    return Failed(0, "libcue kann die Cue-Datei nicht lesen");
  }
  ImportCd cd;
  cd.line = 1;
  cd.titel = std::string(Trim(sheet.title));
  cd.interpret = std::string(Trim(sheet.performer));
  cd.jahr = std::string(Trim(sheet.date));
  cd.stil = std::string(Trim(scan.genre));
  const int count = static_cast<int>(sheet.tracks.size());
  int64_t totalSeconds = 0;
  bool totalKnown = true;
  for (int t = 1; t <= count; ++t) {
    const CueTrackTexts& track = sheet.tracks[static_cast<std::size_t>(t - 1)];
    ImportSong song;
    song.titel = std::string(Trim(track.title));
    song.interpret = std::string(Trim(track.performer));
    // A track without its own performer takes the disc's.
    if (song.interpret.empty()) song.interpret = cd.interpret;
    const int64_t start = scan.tracks[static_cast<std::size_t>(t - 1)].index01;
    std::optional<int64_t> end;
    // t counts from 1, so scan.tracks[t] is the next track and t - 1 the current one. The t <
    // count test comes first and keeps the last track from reading past the end.
    if (t < count && scan.tracks[static_cast<std::size_t>(t)].fileIndex ==
                         scan.tracks[static_cast<std::size_t>(t - 1)].fileIndex) {
      end = scan.tracks[static_cast<std::size_t>(t)].index01;
    } else if (track.file) {
      const int fileIndex = scan.tracks[static_cast<std::size_t>(t - 1)].fileIndex;
      end = audioFrames(*track.file, scan.fileTypes[static_cast<std::size_t>(fileIndex - 1)]);
    }
    // An end at or before the start, for example from an audio file shorter than the sheet claims,
    // counts as unknown and leaves the duration empty.
    if (end && *end > start) {
      int64_t seconds = FramesToSeconds(*end - start);
      song.dauer = SongDuration(seconds);
      // Adds the seconds already converted per song, not the frames, so the total agrees with the
      // songs' own durations.
      totalSeconds += seconds;
    } else {
      // One unknown song is enough to leave the CD's total empty.
      totalKnown = false;
    }
    cd.songs.push_back(std::move(song));
  }
  if (totalKnown) cd.dauer = TotalDuration(totalSeconds);
  ReadResult result;
  result.cds.push_back(std::move(cd));
  return result;
}

}  // namespace kavelo
