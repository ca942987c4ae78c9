#include "tools/kavelo-db/catalogue_csv.h"

#include <array>
#include <charconv>
#include <map>

#include "disc/input_text.h"
#include "tools/kavelo-db/csv_format.h"
#include "tools/kavelo-db/csv_formula_guard.h"

namespace kavelo {

namespace {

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

constexpr int kMaxSongNr = 999;

void AppendRow(std::string* out, const std::array<std::string_view, kColumns>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out->push_back(',');
    AppendCsvField(out, GuardedCell(fields[i]));
  }
  out->append("\r\n");
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string CsvHeaderRow() {
  std::string out;
  AppendRow(&out, kNames);
  return out;
}

std::string CsvRowsOfCd(const ImportCd& cd) {
  std::string out;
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
  if (cd.songs.empty()) AppendRow(&out, f);
  for (const ImportSong& song : cd.songs) {
    // 0 (a song read without its number) stays without one, as it was read.
    std::string nr = song.songNr > 0 ? std::to_string(song.songNr) : std::string();
    f[kSongNr] = nr;
    f[kSongTitel] = song.titel;
    f[kSongInterpret] = song.interpret;
    f[kSongDauer] = song.dauer;
    AppendRow(&out, f);
  }
  return out;
}

ReadResult ReadCatalogueCsv(std::string_view bytes) {
  InputText text = DecodeInput(bytes);
  if (!text.ok) return Failed(text.error.line, text.error.message);
  CsvTable table = ParseCsv(text.lines);
  if (!table.ok) return Failed(table.error.line, table.error.message);
  if (table.records.empty()) return Failed(0, "keine Kopfzeile");
  const CsvRecord& header = table.records.front();
  std::vector<int> columnOf;  // header position: column
  for (const std::string& name : header.fields) {
    int column = -1;
    for (int c = 0; c < kColumns; ++c) {
      if (Trimmed(name) == kNames[static_cast<std::size_t>(c)]) column = c;
    }
    if (column < 0) return Failed(header.line, "unbekannte Spalte \"" + name + "\"");
    columnOf.push_back(column);
  }
  ReadResult result;
  std::map<std::string, std::size_t> cdOfKey;
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    const CsvRecord& row = table.records[r];
    if (row.fields.size() > header.fields.size()) {
      return Failed(row.line, std::to_string(row.fields.size()) + " Felder, die Kopfzeile hat " +
                                  std::to_string(header.fields.size()));
    }
    std::array<std::string, kColumns> f{};
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      f[static_cast<std::size_t>(columnOf[i])] = UnguardedCell(Trimmed(row.fields[i]));
    }
    std::string key = !f[kNummer].empty() ? "N" + f[kNummer] : "T" + f[kCdTitel];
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
    if (f[kSongNr].empty() && f[kSongTitel].empty() && f[kSongInterpret].empty() &&
        f[kSongDauer].empty()) {
      continue;
    }
    ImportSong song;
    if (!f[kSongNr].empty()) {
      const std::string& nr = f[kSongNr];
      auto [end, ec] = std::from_chars(nr.data(), nr.data() + nr.size(), song.songNr);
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
  return result;
}

}  // namespace kavelo
