/*
 * Writes CDs as CSV rows and reads them back. A CD is one row per song with its own fields
 * repeated in each. The reader maps the header's names to columns, then gathers rows into CDs by
 * number or, failing that, by title. Gaps are filled in after the last row, when each CD has all
 * its songs. The first error ends the reading with its line and no CDs.
 */
#include "tools/kavelo-db/catalogue_csv.h"

#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "disc/input_text.h"
#include "store/song_durations.h"
#include "tools/kavelo-db/csv_format.h"
#include "tools/kavelo-db/csv_formula_guard.h"

namespace kavelo {

namespace {

// The order of the columns when written, and the index into both name tables: a new column needs
// its name at the same place in each.
enum Column {
  kNummer,
  kCdTitel,
  kInterpret,
  kDauer,
  kJahr,
  kArt,
  kAnzahl,
  kStil,
  kSonst,
  kSongNr,
  kSongTitel,
  kSongInterpret,
  kSongDauer,
  kColumns
};

constexpr std::array<std::string_view, kColumns> kNames = {
    "Nummer", "CD-Titel",        "Interpret(en)", "Dauer ges.", "Erscheinungsjahr",
    "Art",    "Anzahl Titel",    "Stil",          "Sonst.",     "Titel-Nr.",
    "Titel",  "Titel-Interpret", "Titel-Dauer"};

// The same columns as English spreadsheets name them.
constexpr std::array<std::string_view, kColumns> kEnglishNames = {
    "Number", "Title", "Artist",    "Duration",    "Year",         "Kind",          "Tracks",
    "Style",  "Notes", "Track No.", "Track Title", "Track Artist", "Track Duration"};

constexpr int kMaxSongNr = 999;
constexpr std::size_t kCdDauerWidth = 7;

// Each field is guarded before it is quoted for the separator; the reader undoes the two in
// reverse order.
void AppendRow(std::string* out, const std::array<std::string_view, kColumns>& fields,
               char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out->push_back(separator);
    AppendCsvField(out, GuardedCell(fields[i]), separator);
  }
  out->append("\r\n");
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// The casts matter: tolower is undefined for negative values, which a plain char above 127 can
// have.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The column a header name stands for, German or English, in any case; -1 for none.
int ColumnOf(std::string_view name) {
  // Both names are tried for each column, so a header may mix the languages. "Title" is the CD's
  // title, but "Titel" is the song's.
  for (int c = 0; c < kColumns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (SameNameIgnoringCase(name, kNames[i]) || SameNameIgnoringCase(name, kEnglishNames[i])) {
      return c;
    }
  }
  return -1;
}

// Fills in what a spreadsheet leaves out: a song without a performer is the CD's
// performer's, and an empty total is the sum of the songs' durations (when every song has
// one).
void Complete(ImportCd* cd) {
  std::vector<std::string> durations;
  for (ImportSong& song : cd->songs) {
    if (song.interpret.empty()) song.interpret = cd->interpret;
    durations.push_back(song.dauer);
  }
  if (cd->dauer.empty()) {
    // Without a sum the total stays empty.
    if (std::optional<std::string> sum = SumOfDurations(durations, kCdDauerWidth)) cd->dauer = *sum;
  }
}

}  // namespace

std::string CsvHeaderRow(char separator) {
  std::string out;
  AppendRow(&out, kNames, separator);
  return out;
}

std::string CsvRowsOfCd(const ImportCd& cd, char separator) {
  std::string out;
  // The views point into cd and, for the song number, into a string of the loop below; both must
  // live until AppendRow has copied them.
  std::array<std::string_view, kColumns> f{};
  f[kNummer] = cd.nr;
  f[kCdTitel] = cd.titel;
  f[kInterpret] = cd.interpret;
  f[kDauer] = cd.dauer;
  f[kJahr] = cd.jahr;
  f[kArt] = cd.art;
  f[kAnzahl] = cd.anzahlTitel;
  f[kStil] = cd.stil;
  f[kSonst] = cd.sonst;
  // A CD without songs still gets one row, its song fields empty, so that it is not lost; the
  // reader takes such a row as a CD alone.
  if (cd.songs.empty()) AppendRow(&out, f, separator);
  for (const ImportSong& song : cd.songs) {
    // 0 (a song read without its number) stays without one, as it was read.
    std::string nr = song.songNr > 0 ? std::to_string(song.songNr) : std::string();
    f[kSongNr] = nr;
    f[kSongTitel] = song.titel;
    f[kSongInterpret] = song.interpret;
    f[kSongDauer] = song.dauer;
    AppendRow(&out, f, separator);
  }
  return out;
}

ReadResult ReadCatalogueCsv(std::string_view bytes) {
  return ReadDecodedCsv(DecodeInput(bytes));
}

ReadResult ReadDecodedCsv(InputText text) {
  if (!text.ok) return Failed(text.error.line, text.error.message);
  // Points into text.lines, so it must not be used once the lines have moved into the reader.
  const std::string* headerLine = nullptr;
  for (const std::string& line : text.lines) {
    if (!line.empty()) {
      headerLine = &line;
      break;
    }
  }
  if (headerLine == nullptr) return Failed(0, "keine Kopfzeile");
  // The records are read one at a time and each goes into its CD at once: the file is never
  // held as records as well.
  const char separator = CsvSeparatorOf(*headerLine);
  CsvReader reader(std::move(text.lines), separator);
  CsvRecord header;
  // Next returns false at the end as well as on an error; Ok tells the two apart.
  if (!reader.Next(&header)) {
    return reader.Ok() ? Failed(0, "keine Kopfzeile")
                       : Failed(reader.Error().line, reader.Error().message);
  }
  std::vector<int> columnOf;  // header position: column
  for (const std::string& name : header.fields) {
    const int column = ColumnOf(Trimmed(name));
    if (column < 0) return Failed(header.line, "unbekannte Spalte \"" + name + "\"");
    columnOf.push_back(column);
  }
  ReadResult result;
  // Holds positions in result.cds, not pointers, because push_back may move the CDs.
  std::map<std::string, std::size_t> cdOfKey;
  for (CsvRecord row; reader.Next(&row);) {
    // A shorter row is accepted: its missing fields stay empty.
    if (row.fields.size() > header.fields.size()) {
      return Failed(row.line, std::to_string(row.fields.size()) + " Felder, die Kopfzeile hat " +
                                  std::to_string(header.fields.size()));
    }
    std::array<std::string, kColumns> f{};
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      f[static_cast<std::size_t>(columnOf[i])] = UnguardedCell(Trimmed(row.fields[i]));
    }
    // The prefix keeps number and title apart: a CD numbered 12 has the key "N12", one without a
    // number titled "12" has "T12". Rows with neither share the key "T".
    std::string key = !f[kNummer].empty() ? "N" + f[kNummer] : "T" + f[kCdTitel];
    // Adds nothing when the key is known, so the rows of a CD need not be adjacent. Its CD fields
    // come from its first row; those of later rows are ignored.
    auto [at, added] = cdOfKey.emplace(key, result.cds.size());
    if (added) {
      ImportCd cd;
      cd.line = row.line;
      cd.nr = f[kNummer];
      cd.titel = f[kCdTitel];
      cd.interpret = f[kInterpret];
      cd.dauer = f[kDauer];
      cd.jahr = f[kJahr];
      cd.art = f[kArt];
      cd.anzahlTitel = f[kAnzahl];
      cd.stil = f[kStil];
      cd.sonst = f[kSonst];
      result.cds.push_back(std::move(cd));
    }
    // A row that says nothing about a song has done its work by naming the CD.
    if (f[kSongNr].empty() && f[kSongTitel].empty() && f[kSongInterpret].empty() &&
        f[kSongDauer].empty()) {
      continue;
    }
    ImportSong song;
    if (!f[kSongNr].empty()) {
      const std::string& nr = f[kSongNr];
      auto [end, ec] = std::from_chars(nr.data(), nr.data() + nr.size(), song.songNr);
      // The whole field must be digits in range: "12a" stops before the end, "0" and "1000" are
      // out of range, and a number too large for the type sets ec. An empty field skips this
      // check.
      if (ec != std::errc() || end != nr.data() + nr.size() || song.songNr < 1 ||
          song.songNr > kMaxSongNr) {
        return Failed(row.line, "Titel-Nr. \"" + nr + "\" ist keine Zahl von 1 bis " +
                                    std::to_string(kMaxSongNr));
      }
    }
    song.titel = f[kSongTitel];
    song.interpret = f[kSongInterpret];
    song.dauer = f[kSongDauer];
    song.line = row.line;
    result.cds[at->second].songs.push_back(std::move(song));
  }
  // The loop also ends on a malformed record; without this check the CDs read so far would pass as
  // the whole file.
  if (!reader.Ok()) return Failed(reader.Error().line, reader.Error().message);
  for (ImportCd& cd : result.cds) Complete(&cd);
  return result;
}

}  // namespace kavelo
