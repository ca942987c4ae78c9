// A cue sheet's texts read with libcue.

#include <libcue.h>

#include <memory>

#include "disc/module/media_module.h"
#include "disc/module/quiet_stderr.h"

namespace kavelo::media {

namespace {

// libcue gives null for a field the sheet lacks, and a std::string must not be built from null.
std::string Text(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

struct CdDeleter {
  void operator()(Cd* cd) const { cd_delete(cd); }
};

}  // namespace

CueTexts ReadCueTexts(const std::string& text) {
  CueTexts texts;
  std::unique_ptr<Cd, CdDeleter> sheet;
  {
    // The inner block ends right after parsing, so standard error is back before the texts are
    // read.
    QuietStderr quiet;
    sheet.reset(cue_parse_string(text.c_str()));
  }
  if (!sheet) return texts;
  Cdtext* discText = cd_get_cdtext(sheet.get());
  texts.title = Text(cdtext_get(PTI_TITLE, discText));
  texts.performer = Text(cdtext_get(PTI_PERFORMER, discText));
  texts.date = Text(rem_get(REM_DATE, cd_get_rem(sheet.get())));
  const int count = cd_get_ntrack(sheet.get());
  // libcue numbers tracks from 1, so count itself is included.
  for (int t = 1; t <= count; ++t) {
    Track* track = cd_get_track(sheet.get(), t);
    CueTrackTexts trackTexts;
    trackTexts.title = Text(cdtext_get(PTI_TITLE, track_get_cdtext(track)));
    trackTexts.performer = Text(cdtext_get(PTI_PERFORMER, track_get_cdtext(track)));
    // Left unset without a name, so that a missing file differs from an empty one. The name is
    // copied because it belongs to the sheet, which is freed on return.
    if (const char* file = track_get_filename(track)) trackTexts.file = file;
    texts.tracks.push_back(std::move(trackTexts));
  }
  texts.ok = true;
  return texts;
}

}  // namespace kavelo::media
