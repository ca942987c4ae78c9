/*
 * Turns the text of one xmcd entry into an ImportCd in two stages. ReadXmcd first sends each line
 * to ReadComment or ReadKeyword, which gather raw values and their line numbers in an Entry and
 * stop at the first damaged line. Once all lines are read, it checks what needs the whole entry,
 * such as the disc's end against the last offset, and then builds the songs. Values stay escaped
 * until that second stage.
 */
#include "disc/xmcd_reader.h"

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "disc/duration_text.h"
#include "disc/input_text.h"

namespace kavelo {

namespace {

constexpr int kMaxTracks = 99;
constexpr std::string_view kOffsetsComment = "Track frame offsets:";
constexpr std::string_view kDiscLengthComment = "Disc length:";
constexpr std::string_view kTitleSeparator = " / ";

// The result is a view into the same characters as s, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The leading run of digits of s as a number; false when there is none or it is too large.
bool LeadingNumber(std::string_view s, int64_t* value) {
  s = Trim(s);
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
  // Nine digits at most keep the number below 1,000,000,000, so from_chars cannot overflow. On
  // false, value is left as it was.
  if (digits == 0 || digits > 9) return false;
  std::from_chars(s.data(), s.data() + digits, *value);
  return true;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that is the last character has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    char next = value[++i];
    // An escaped character other than n and t stands for itself, so a doubled backslash becomes
    // one.
    out.push_back(next == 'n' || next == 't' ? ' ' : next);
  }
  return out;
}

// "Artist / Title" into its two parts; without the separator both are the whole text.
void SplitTitle(const std::string& text, std::string* artist, std::string* title) {
  // The first separator decides: "A / B / C" gives the artist "A" and the title "B / C".
  std::size_t at = text.find(kTitleSeparator);
  if (at == std::string::npos) {
    *artist = text;
    *title = text;
    return;
  }
  *artist = std::string(Trim(std::string_view(text).substr(0, at)));
  *title = std::string(Trim(std::string_view(text).substr(at + kTitleSeparator.size())));
}

// What the lines have given so far. discSeconds is -1 until a disc length is read, and the line
// numbers let a check made after the last line still name the place.
struct Entry {
  std::vector<int64_t> offsets;
  int offsetsLine = 0;
  int64_t discSeconds = -1;
  int discLengthLine = 0;
  std::map<std::string, std::string> values;  // keyword: the joined values
  std::map<int, std::string> trackTitles;     // track index: the joined TTITLE values
  std::map<int, int> trackTitleLines;
};

// Reads one comment line (text after "#").
bool ReadComment(std::string_view text, int line, bool* inOffsets, Entry* entry,
                 ReadResult* failure) {
  std::string_view body = Trim(text);
  // After the offsets heading, comments made up of digits alone are offsets. The first other
  // comment, an empty one included, ends the list and is then examined below itself, so "# Disc
  // length:" may follow the last offset directly.
  if (*inOffsets) {
    int64_t offset = 0;
    if (!body.empty() && LeadingNumber(body, &offset) &&
        body.find_first_not_of("0123456789") == std::string_view::npos) {
      // Equal offsets are refused too, since a track between them would have no length.
      if (!entry->offsets.empty() && offset <= entry->offsets.back()) {
        *failure =
            Failed(line, "Frame-Offset " + std::to_string(offset) + " nicht größer als der vorige");
        return false;
      }
      if (entry->offsets.size() == static_cast<std::size_t>(kMaxTracks)) {
        *failure = Failed(line, "mehr als " + std::to_string(kMaxTracks) + " Tracks");
        return false;
      }
      entry->offsets.push_back(offset);
      return true;
    }
    *inOffsets = false;
  }
  if (body.substr(0, kOffsetsComment.size()) == kOffsetsComment) {
    *inOffsets = true;
    entry->offsetsLine = line;
  } else if (body.substr(0, kDiscLengthComment.size()) == kDiscLengthComment) {
    int64_t seconds = 0;
    // Text after the number is ignored: "Disc length: 3603 seconds" gives 3603.
    if (!LeadingNumber(body.substr(kDiscLengthComment.size()), &seconds)) {
      *failure = Failed(line, "Disc length ohne Zahl");
      return false;
    }
    entry->discSeconds = seconds;
    entry->discLengthLine = line;
  }
  return true;
}

// Reads one KEYWORD=value line.
bool ReadKeyword(std::string_view text, int line, Entry* entry, ReadResult* failure) {
  // The first "=" separates, so a value may contain more of them.
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    *failure = Failed(line, "weder Kommentar noch SCHLÜSSEL=Wert");
    return false;
  }
  std::string key(Trim(text.substr(0, eq)));
  std::string_view value = text.substr(eq + 1);
  if (key.rfind("TTITLE", 0) == 0) {
    int64_t index = -1;
    std::string_view digits = std::string_view(key).substr(6);
    // What follows TTITLE must be digits and nothing else, from 0 to 98: "TTITLE", "TTITLE1a" and
    // "TTITLE99" are all errors.
    if (!LeadingNumber(digits, &index) ||
        digits.find_first_not_of("0123456789") != std::string_view::npos || index >= kMaxTracks) {
      *failure = Failed(line, "unbekannte Tracknummer in " + key);
      return false;
    }
    // The pieces are joined still escaped, so an escape split between two lines, the backslash on
    // one and its letter on the next, is whole when Unescape sees it.
    entry->trackTitles[static_cast<int>(index)] += value;
    // emplace does nothing when the index is already there, so the line of the first piece is kept
    // for messages.
    entry->trackTitleLines.emplace(static_cast<int>(index), line);
  } else {
    entry->values[key] += value;
  }
  return true;
}

}  // namespace

ReadResult ReadXmcd(std::string_view bytes) {
  InputText text = DecodeInput(bytes);
  if (!text.ok) return Failed(text.error.line, text.error.message);
  Entry entry;
  bool inOffsets = false;
  ReadResult failure;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& raw = text.lines[i];
    int line = static_cast<int>(i + 1);
    // Skipping blank lines also makes raw[0] below valid, as the line then has at least one
    // character.
    if (Trim(raw).empty()) continue;
    // A comment needs its "#" in the first column. A keyword line also ends the list of offsets,
    // so digits in a later comment are not taken for one.
    bool ok = raw[0] == '#'
                  ? ReadComment(std::string_view(raw).substr(1), line, &inOffsets, &entry, &failure)
                  : (inOffsets = false, ReadKeyword(raw, line, &entry, &failure));
    if (!ok) return failure;
  }
  if (entry.offsets.empty()) {
    return Failed(entry.offsetsLine > 0 ? entry.offsetsLine : 1, "keine Track frame offsets");
  }
  // Offsets count frames and the disc length counts seconds, so the end is converted: 200 seconds
  // at 75 frames are 15000.
  const int64_t discEnd = entry.discSeconds * kFramesPerSecond;
  if (entry.discSeconds < 0) return Failed(1, "keine Disc length");
  if (discEnd <= entry.offsets.back()) {
    return Failed(entry.discLengthLine, "Disc length endet nicht nach dem letzten Track");
  }
  // The map is ordered, so its last key is the highest track index. With 12 offsets index 11 is
  // the last allowed, and TTITLE12 is an error.
  if (!entry.trackTitles.empty() &&
      entry.trackTitles.rbegin()->first >= static_cast<int>(entry.offsets.size())) {
    const int index = entry.trackTitles.rbegin()->first;
    return Failed(entry.trackTitleLines[index],
                  "TTITLE" + std::to_string(index) + " ohne Frame-Offset (nur " +
                      std::to_string(entry.offsets.size()) + " Tracks)");
  }
  ImportCd cd;
  cd.line = 1;
  // operator[] gives an empty text for a keyword that never came, so a missing title, year or
  // genre leaves its field empty and is no error.
  SplitTitle(Unescape(entry.values["DTITLE"]), &cd.interpret, &cd.titel);
  cd.jahr = std::string(Trim(Unescape(entry.values["DYEAR"])));
  cd.stil = std::string(Trim(Unescape(entry.values["DGENRE"])));
  int64_t totalSeconds = 0;
  for (std::size_t t = 0; t < entry.offsets.size(); ++t) {
    // The last track has no following offset and runs to the end of the disc. The checks above
    // make each length greater than 0.
    int64_t end = t + 1 < entry.offsets.size() ? entry.offsets[t + 1] : discEnd;
    ImportSong song;
    // A track without a TTITLE line still becomes a song, with an empty title, so songs and
    // offsets stay equal in number.
    std::string title = Unescape(entry.trackTitles[static_cast<int>(t)]);
    if (title.find(kTitleSeparator) != std::string::npos) {
      SplitTitle(title, &song.interpret, &song.titel);
    } else {
      song.interpret = cd.interpret;
      song.titel = std::string(Trim(title));
    }
    const int64_t seconds = FramesToSeconds(end - entry.offsets[t]);
    song.dauer = SongDuration(seconds);
    // The total adds up the tracks' converted seconds, so it agrees with the single durations and
    // leaves out the frames before the first track.
    totalSeconds += seconds;
    cd.songs.push_back(std::move(song));
  }
  cd.dauer = TotalDuration(totalSeconds);
  ReadResult result;
  result.cds.push_back(std::move(cd));
  return result;
}

}  // namespace kavelo
