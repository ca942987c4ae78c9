/*
 * Turns a folder of tagged audio files into import CDs. ReadAudioFolder collects the files and
 * reads their tags into one group per disc number; CdOf then sorts each group and builds the CD
 * from it. Whether the titles need a disc number is known only after the last file, so no CD is
 * built before that.
 */
#include "tools/kavelo-db/audio_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "disc/duration_text.h"
#include "disc/tagged_audio.h"

namespace kavelo {

namespace {

namespace fs = std::filesystem;

struct Track {
  fs::path file;
  TaggedAudio audio;
};

// Track numbers first, then the files without one, each group in name order.
bool InOrder(const Track& a, const Track& b) {
  // false sorts before true, so files with a track number come first: track 3 gives (false, 3,
  // name), a file without one (true, 0, name).
  auto key = [](const Track& t) {
    return std::make_tuple(t.audio.track == 0, t.audio.track, t.file.filename().string());
  };
  return key(a) < key(b);
}

// tracks must not be empty, since the first one after sorting supplies the title and performer.
ImportCd CdOf(std::vector<Track> tracks, int disc, bool severalDiscs) {
  std::sort(tracks.begin(), tracks.end(), InOrder);
  ImportCd cd;
  const TaggedAudio& first = tracks.front().audio;
  cd.titel =
      first.album.empty() ? tracks.front().file.parent_path().filename().string() : first.album;
  if (severalDiscs) cd.titel += " (CD " + std::to_string(disc) + ")";
  cd.interpret = first.albumArtist.empty() ? first.artist : first.albumArtist;
  int64_t totalSeconds = 0;
  for (const Track& t : tracks) {
    if (cd.jahr.empty() && t.audio.year > 0) cd.jahr = std::to_string(t.audio.year);
    if (cd.stil.empty()) cd.stil = t.audio.genre;
    ImportSong song;
    song.titel = t.audio.title.empty() ? t.file.stem().string() : t.audio.title;
    song.interpret = t.audio.artist.empty() ? cd.interpret : t.audio.artist;
    // Rounded to the nearest second: 1499 ms give 1, 1500 ms give 2. The total adds these rounded
    // values, so it agrees with the songs' durations.
    const int64_t seconds = (t.audio.milliseconds + 500) / 1000;
    song.dauer = SongDuration(seconds);
    totalSeconds += seconds;
    cd.songs.push_back(std::move(song));
  }
  cd.dauer = TotalDuration(totalSeconds);
  return cd;
}

}  // namespace

ReadResult ReadAudioFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Failed(0, "kein Ordner");
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && IsTaggedAudioName(entry.path().string())) {
      files.push_back(entry.path());
    }
  }
  if (files.empty()) return Failed(0, "keine Audiodateien (FLAC, Ogg, Opus, MP3, M4A) darin");
  // A directory is listed in no fixed order; sorting makes the file named in an error the same
  // each time.
  std::sort(files.begin(), files.end());
  std::map<int, std::vector<Track>> discs;
  bool severalDiscs = false;
  for (const fs::path& file : files) {
    std::optional<TaggedAudio> audio = ReadTaggedAudio(file.string());
    if (!audio) return Failed(0, file.filename().string() + ": keine lesbare Audiodatei");
    severalDiscs = severalDiscs || audio->discCount > 1;
    // A file without a disc number joins disc 1, even when other files carry numbers.
    const int disc = audio->disc > 0 ? audio->disc : 1;
    discs[disc].push_back({file, std::move(*audio)});
  }
  severalDiscs = severalDiscs || discs.size() > 1;
  ReadResult result;
  // The map hands out the discs in ascending order of their numbers.
  for (auto& [disc, tracks] : discs)
    result.cds.push_back(CdOf(std::move(tracks), disc, severalDiscs));
  return result;
}

}  // namespace kavelo
