// A disc or disc image read with libcdio.

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>

#include <filesystem>
#include <memory>

#include "disc/cue_image.h"
#include "disc/duration_text.h"
#include "disc/input_text.h"
#include "disc/module/media_module.h"

namespace kavelo::media {

namespace {

// Links KeepMessage, which libcdio calls, with ReadDisc, which puts the text into its error.
std::string& LastLibraryMessage() {
  static std::string message;
  return message;
}

// libcdio's messages are kept for our own error text instead of going to standard error.
void KeepMessage(cdio_log_level_t level, const char message[]) {
  // A later message replaces an earlier one, so the last warning or error is what remains.
  if (level >= CDIO_LOG_WARN) LastLibraryMessage() = message;
}

struct CdioDeleter {
  void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};

struct FreeDeleter {
  void operator()(char* p) const { cdio_free(p); }
};

// A CD-TEXT field as described in the header; empty when the disc has none.
std::string CdText(cdtext_t* text, cdtext_field_t field, track_t track) {
  // Each code point up to FFh is turned back into one byte, and TextToUtf8 judges those bytes
  // anew. "ü" stored on the disc as C3 BC and handed over as the two characters U+00C3 U+00BC thus
  // becomes one "ü" again.
  if (text == nullptr) return std::string();
  const char* value = cdtext_get_const(text, field, track);
  if (value == nullptr) return std::string();
  std::string_view utf8(value);
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    // A code point above FFh cannot stand for a single byte, so the text is kept as it came.
    if (!NextUtf8(utf8, &i, &cp) || cp > 0xFF) return std::string(utf8);
    bytes.push_back(static_cast<char>(cp));
  }
  return TextToUtf8(bytes);
}

// A file whose name ends in ".cue", in any case.
bool IsCueSheet(const std::string& path) {
  std::error_code ec;
  const std::string ext = std::filesystem::path(path).extension().string();
  // Setting bit 20h makes an ASCII capital small; the length test comes first so that the indexes
  // exist.
  return ext.size() == 4 && ext[0] == '.' && (ext[1] | 0x20) == 'c' && (ext[2] | 0x20) == 'u' &&
         (ext[3] | 0x20) == 'e' && std::filesystem::is_regular_file(path, ec);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

std::string CatalogueNumber(CdIo_t* cdio) {
  std::unique_ptr<char, FreeDeleter> mcn(cdio_get_mcn(cdio));
  if (!mcn) return std::string();
  std::string digits = Trimmed(mcn.get());
  // Drives without a number report thirteen zeros.
  if (digits.size() != 13 || digits.find_first_not_of("0123456789") != std::string::npos ||
      digits == std::string(13, '0')) {
    return std::string();
  }
  return digits;
}

// In sectors, 75 to the second, so 152 seconds; taken off the start of a track that follows the
// audio run to get that run's lead-out.
constexpr int kDataSessionGap = 11400;

DiscRead Unread(std::string why) {
  DiscRead disc;
  disc.read = Failed(0, std::move(why));
  return disc;
}

}  // namespace

// Settles the source, opens it, then fills the table of contents and the songs in one pass over
// the tracks; the lead-out comes last because it depends on where the audio run ended. Each
// failure returns through Unread, without any tracks.
DiscRead ReadDisc(const std::string& device) {
  cdio_log_set_handler(KeepMessage);
  // Otherwise a message from an earlier read could appear in this one's error.
  LastLibraryMessage().clear();
  std::string source = device;
  if (source.empty()) {
    std::unique_ptr<char, FreeDeleter> found(cdio_get_default_device(nullptr));
    if (!found) return Unread("kein CD-Laufwerk gefunden");
    source = found.get();
  }
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) return Unread("gibt es nicht");
  // Declared before cdio and so destroyed after it: what cue holds lasts until the image is
  // closed.
  CueImageView cue;
  if (IsCueSheet(source)) {
    std::string why;
    if (!cue.Prepare(source, &why)) return Unread(why);
    source = cue.Source();
  }
  std::unique_ptr<CdIo_t, CdioDeleter> cdio(cdio_open(source.c_str(), DRIVER_UNKNOWN));
  if (!cdio) {
    std::string why = LastLibraryMessage().empty()
                          ? std::string("nicht zu öffnen")
                          : "nicht zu öffnen (" + LastLibraryMessage() + ")";
    return Unread(why);
  }
  const track_t first = cdio_get_first_track_num(cdio.get());
  const track_t count = cdio_get_num_tracks(cdio.get());
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
    return Unread("keine CD im Laufwerk (kein Inhaltsverzeichnis lesbar)");
  }
  cdtext_t* text = cdio_get_cdtext(cdio.get());
  ImportCd cd;
  // Track 0 stands for the disc as a whole in CD-TEXT.
  cd.titel = Trimmed(CdText(text, CDTEXT_FIELD_TITLE, 0));
  cd.interpret = Trimmed(CdText(text, CDTEXT_FIELD_PERFORMER, 0));
  DiscRead disc;
  // Must precede the placeholder title, which would make every disc seem to have CD-TEXT.
  disc.cdText = !cd.titel.empty();
  if (cd.titel.empty()) {
    cd.titel = "Unbekannte CD";
    cd.titleUnknown = true;
  }
  int64_t totalSeconds = 0;
  for (track_t t = first; t < first + count; ++t) {
    if (cdio_get_track_format(cdio.get(), t) != TRACK_FORMAT_AUDIO) continue;
    if (disc.toc.offsets.empty()) disc.toc.firstTrack = t;
    // Only the unbroken run of audio tracks gets offsets. With tracks 1 to 3 audio, 4 data and 5
    // audio, track 5 fails the test (1 + 3 is 4) but still becomes a song.
    if (disc.toc.firstTrack + static_cast<int>(disc.toc.offsets.size()) == t) {
      disc.toc.offsets.push_back(cdio_get_track_lba(cdio.get(), t));
    }
    // A track ends where the next begins, the last one at the lead-out.
    const track_t next = t + 1 < first + count ? static_cast<track_t>(t + 1)
                                               : static_cast<track_t>(CDIO_CDROM_LEADOUT_TRACK);
    const lsn_t start = cdio_get_track_lsn(cdio.get(), t);
    const lsn_t end = cdio_get_track_lsn(cdio.get(), next);
    ImportSong song;
    song.titel = Trimmed(CdText(text, CDTEXT_FIELD_TITLE, t));
    // Counts songs, not disc tracks: after a data track 1, track 2 becomes "Titel 1".
    if (song.titel.empty()) song.titel = "Titel " + std::to_string(cd.songs.size() + 1);
    song.interpret = Trimmed(CdText(text, CDTEXT_FIELD_PERFORMER, t));
    if (song.interpret.empty()) song.interpret = cd.interpret;
    // A track without usable limits stays in the list but adds nothing to the total.
    if (start != CDIO_INVALID_LSN && end != CDIO_INVALID_LSN && end > start) {
      int64_t seconds = FramesToSeconds(end - start);
      song.dauer = SongDuration(seconds);
      totalSeconds += seconds;
    }
    cd.songs.push_back(std::move(song));
  }
  if (cd.songs.empty()) return Unread("keine Audio-CD (kein Audiotrack)");
  cd.dauer = TotalDuration(totalSeconds);
  disc.read.cds.push_back(std::move(cd));
  // The track after the audio run. With audio tracks 1 to 12 and a data track 13 starting at
  // 250000, the lead-out is 250000 - 11400 = 238600; where the run reaches the last track, the
  // disc's own lead-out is used.
  const int after = disc.toc.firstTrack + static_cast<int>(disc.toc.offsets.size());
  disc.toc.leadOut =
      after < first + count
          ? cdio_get_track_lba(cdio.get(), static_cast<track_t>(after)) - kDataSessionGap
          : cdio_get_track_lba(cdio.get(), CDIO_CDROM_LEADOUT_TRACK);
  disc.mcn = CatalogueNumber(cdio.get());
  return disc;
}

}  // namespace kavelo::media
