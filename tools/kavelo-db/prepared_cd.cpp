/*
 * Turns an imported CD into the fields the tables can hold, or refuses it. Texts are fitted to
 * their widths, and durations and the year are then tested; a value that fails is emptied with a
 * note and the CD goes on. Numbers are stricter: a bad CD number, title count or song number makes
 * PrepareCd return false with a reason. *out may be partly filled by then, so it is usable only
 * after true.
 */
#include "tools/kavelo-db/prepared_cd.h"

#include <charconv>

#include "platform/cp437.h"
#include "store/field_rules.h"

namespace kavelo {

namespace {

// Field widths of CD1.DBF and CD2.DBF.
constexpr std::size_t kCdTitel = 40, kCdInterpret = 30, kCdDauer = 7, kCdJahr = 4, kCdArt = 1,
                      kCdStil = 20, kCdSonst = 30;
constexpr std::size_t kSongInterpret = 30, kSongTitel = 32, kSongDauer = 5;

// A whole number of digits in 1..max, or false.
bool ParseNumber(std::string_view text, int max, int* value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars stops at the first character it cannot use, so the end test refuses "12a", though
  // *value is 12 by then.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && *value >= 1 &&
         *value <= max;
}

// Where a field stands: the song's own line where it has one, else the CD's first line.
std::string Label(std::string_view cp437Field, const ImportCd& cd, std::size_t song) {
  const int songLine = song > 0 ? cd.songs[song - 1].line : 0;
  std::string where = songLine > 0  ? "Zeile " + std::to_string(songLine)
                      : cd.line > 0 ? "CD ab Zeile " + std::to_string(cd.line)
                                    : std::string("CD");
  if (song > 0) where += ", Titel " + std::to_string(song);
  return where + ", " + std::string(cp437Field);
}

// text when accepted; else empty, with a line in notes->emptied saying why.
std::string Accepted(std::string text, bool accepted, const std::string& label,
                     std::string_view rule, FitNotes* notes) {
  if (accepted) return text;
  // RunImport prints this note as it stands, so label and text must be in code page 437 already;
  // *why is UTF-8 and converted there.
  notes->emptied.push_back(label + " \"" + text + "\" ist " + std::string(rule) +
                           "; das Feld bleibt leer.");
  return std::string();
}

const std::string kDurationRule = "keine Dauer m:ss oder mm:ss mit Sekunden unter 60";
const std::string kTotalRule = "keine Dauer Minuten:ss mit Sekunden unter 60";
const std::string kYearRule = "kein Jahr aus vier Ziffern";

}  // namespace

bool PrepareCd(const ImportCd& cd, PreparedCd* out, FitNotes* notes, std::string* why) {
  *out = PreparedCd{};
  // An empty number is no error: out->nr keeps its initial value.
  if (!cd.nr.empty() && !ParseNumber(cd.nr, kMaxCdNr, &out->nr)) {
    *why = "die CD-Nummer \"" + cd.nr + "\" ist keine Zahl von 1 bis " + std::to_string(kMaxCdNr);
    return false;
  }
  // This bound also keeps the position i + 1, used below as a song number, within kMaxSongNr.
  if (cd.songs.size() > static_cast<std::size_t>(kMaxSongNr)) {
    *why = std::to_string(cd.songs.size()) + " Titel; eine CD hat höchstens " +
           std::to_string(kMaxSongNr);
    return false;
  }
  out->titel = FitField(cd.titel, kCdTitel, Label("CD-Titel", cd, 0), notes);
  out->interpret = FitField(cd.interpret, kCdInterpret, Label("Interpret", cd, 0), notes);
  const std::string dauerLabel = Label("Dauer", cd, 0);
  out->dauer = FitField(cd.dauer, kCdDauer, dauerLabel, notes);
  // The test sees the fitted text, so the value is judged as it would be stored.
  out->dauer = Accepted(out->dauer, CdDurationAccepted(out->dauer), dauerLabel, kTotalRule, notes);
  const std::string jahrLabel = Label("Jahr", cd, 0);
  out->jahr = FitField(cd.jahr, kCdJahr, jahrLabel, notes);
  out->jahr = Accepted(out->jahr, YearAccepted(out->jahr), jahrLabel, kYearRule, notes);
  std::string art = FitField(cd.art, kCdArt, Label("Art", cd, 0), notes);
  out->art = art.empty() ? std::string("C") : art;
  out->stil = FitField(cd.stil, kCdStil, Label("Stil", cd, 0), notes);
  out->sonst = FitField(cd.sonst, kCdSonst, Label("Sonst.", cd, 0), notes);
  int count = static_cast<int>(cd.songs.size());
  // An empty count keeps the number of songs supplied. "0" is let past because ParseNumber starts
  // at 1. "12" with ten songs gives 12, as the count is not compared with the list.
  if (!cd.anzahlTitel.empty() && cd.anzahlTitel != "0" &&
      !ParseNumber(cd.anzahlTitel, kMaxSongNr, &count)) {
    *why = "die Anzahl Titel \"" + cd.anzahlTitel + "\" ist keine Zahl von 0 bis " +
           std::to_string(kMaxSongNr);
    return false;
  }
  if (cd.anzahlTitel == "0") count = 0;
  out->anzahlTitel = count;
  for (std::size_t i = 0; i < cd.songs.size(); ++i) {
    const ImportSong& song = cd.songs[i];
    PreparedSong p;
    // A song without a positive number takes its position, so the third gets 3.
    p.songNr = song.songNr > 0 ? song.songNr : static_cast<int32_t>(i + 1);
    if (p.songNr > kMaxSongNr) {
      *why = "Titelnummer " + std::to_string(p.songNr) + " über " + std::to_string(kMaxSongNr);
      return false;
    }
    p.interpret = FitField(song.interpret, kSongInterpret, Label("Interpret", cd, i + 1), notes);
    p.titel = FitField(song.titel, kSongTitel, Label("Titel", cd, i + 1), notes);
    const std::string dauerLabel = Label("Dauer", cd, i + 1);
    p.dauer = FitField(song.dauer, kSongDauer, dauerLabel, notes);
    p.dauer = Accepted(p.dauer, SongDurationAccepted(p.dauer), dauerLabel, kDurationRule, notes);
    out->songs.push_back(std::move(p));
  }
  return true;
}

}  // namespace kavelo
