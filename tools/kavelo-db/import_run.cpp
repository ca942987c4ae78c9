#include "tools/kavelo-db/import_run.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/engine_error.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"
#include "store/double_key.h"
#include "store/records.h"
#include "store/table_scan.h"
#include "tools/kavelo-db/catalogue_writer.h"
#include "tools/kavelo-db/counted_text.h"
#include "tools/kavelo-db/prepared_cd.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

std::string Cp(const std::string& utf8) {
  return Utf8ToCp437(utf8);
}

struct Progress {
  int cds = 0;
  int songs = 0;
  int firstNr = 0;
  int lastNr = 0;
};

std::string StoredSoFar(const Progress& p, bool dryRun) {
  std::string verb = dryRun ? " vorgesehen" : " vollständig gespeichert";
  std::string line = CdsWithSongs(p.cds, p.songs) + verb;
  if (p.cds > 0) line += " (" + NumberRange(p.firstNr, p.lastNr) + ")";
  return line;
}

void ShowDryRun(const PreparedCd& cd, int nr) {
  Say("CD " + std::to_string(nr) + ": " + cd.titel + " / " + cd.interpret + " [" + cd.dauer + ", " +
      cd.jahr + ", " + cd.art + ", " + std::to_string(cd.anzahlTitel) + " Titel, " + cd.stil +
      ", " + cd.sonst + "]");
  for (const PreparedSong& song : cd.songs) {
    Say("  " + std::to_string(song.songNr) + ". " + song.titel + " / " + song.interpret + " [" +
        song.dauer + "]");
  }
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                   std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "nicht zu lesen (gibt es die Datei?)";
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > maxBytes) {
    *why = "größer als " + std::to_string(maxBytes) + " Bytes";
    return false;
  }
  in.seekg(0);
  bytes->assign(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes->data(), size)) {
    *why = "nicht zu lesen";
    return false;
  }
  return true;
}

int RunImport(const std::vector<ImportSource>& sources, bool dryRun, bool allowDuplicates) {
  OpenCatalogueForBulkWrites();
  CatalogueWriter writer(dryRun);
  // The CD each double key belongs to (the first one of the key): its number, title and
  // performer as the message names it.
  std::unordered_map<std::string, std::string> cdOfKey;
  auto name = [](int32_t nr, std::string_view titel, std::string_view interpret) {
    return "CD " + std::to_string(nr) + " \"" + RTrim(titel) + "\" / \"" + RTrim(interpret) + "\"";
  };
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t) {
    std::string key = DoubleKey(cd.Titel.Str(), cd.Interpret.Str());
    if (!key.empty()) {
      cdOfKey.emplace(std::move(key),
                      name(TextToInt32(cd.Nr.Str()), cd.Titel.Str(), cd.Interpret.Str()));
    }
  });
  int skipped = 0;
  FitNotes notes;
  Progress progress;
  auto stop = [&](const ImportSource& source, int line, const std::string& why) {
    std::string where = line > 0 ? ", Zeile " + std::to_string(line) : std::string();
    Complain("kavelo-db: " + Cp(source.name) + where + ": " + Cp(why));
    Complain("Abgebrochen bei "_cp + Cp(source.name) + "; davor " +
             Cp(StoredSoFar(progress, dryRun)) + ".");
    RestOnCdTable();
    CloseAllAreas();
    return kToolFailed;
  };
  const ImportSource* current = nullptr;
  try {
    for (const ImportSource& source : sources) {
      current = &source;
      ReadResult read = source.read();
      if (!read.ok) return stop(source, read.error.line, read.error.message);
      for (const ImportCd& cd : read.cds) {
        PreparedCd prepared;
        std::string why;
        const std::size_t cutsBefore = notes.cuts.size();
        const std::size_t emptiedBefore = notes.emptied.size();
        if (!PrepareCd(cd, &prepared, &notes, &why)) return stop(source, cd.line, why);
        for (std::size_t i = cutsBefore; i < notes.cuts.size(); ++i) {
          Complain("Warnung: " + Cp(source.name) + ": " + notes.cuts[i]);
        }
        for (std::size_t i = emptiedBefore; i < notes.emptied.size(); ++i) {
          Complain("Warnung: " + Cp(source.name) + ": " + notes.emptied[i]);
        }
        const std::string key =
            cd.titleUnknown ? std::string() : DoubleKey(prepared.titel, prepared.interpret);
        auto there = key.empty() ? cdOfKey.end() : cdOfKey.find(key);
        if (there != cdOfKey.end() && !allowDuplicates) {
          std::string where = cd.line > 0 ? ", Zeile " + std::to_string(cd.line) : std::string();
          Complain("Hinweis: " + Cp(source.name) + where +
                   ": nicht gespeichert, die CD gibt es schon als " + there->second +
                   " (--allow-duplicates speichert sie trotzdem).");
          ++skipped;
          continue;
        }
        std::string note;
        int nr = writer.Store(prepared, &why, &note);
        if (nr == 0) return stop(source, cd.line, why);
        if (!key.empty()) cdOfKey.emplace(key, name(nr, prepared.titel, prepared.interpret));
        if (!note.empty()) Complain("Hinweis: " + Cp(source.name) + ": " + Cp(note));
        if (progress.cds == 0) progress.firstNr = nr;
        progress.lastNr = nr;
        ++progress.cds;
        progress.songs += static_cast<int>(prepared.songs.size());
        if (dryRun) {
          ShowDryRun(prepared, nr);
        } else {
          Say("CD " + std::to_string(nr) + " gespeichert: " + prepared.titel + " (" +
              std::to_string(prepared.songs.size()) + " Titel)");
        }
      }
    }
  } catch (const EngineError& e) {
    // A write that failed (a full disk above all) stops the import: the CD being stored is
    // taken back whole, every CD before it stays, and the user learns how far it came.
    Complain(EngineErrorLine(e));
    const std::string what = e.SystemError() == ENOSPC || e.SystemError() == EDQUOT
                                 ? "Der Datenträger ist voll: abgebrochen"_cp
                                 : std::string("Abgebrochen");
    const std::string where = current != nullptr ? " bei "_cp + Cp(current->name) : "";
    Complain(what + where + "; davor " + Cp(StoredSoFar(progress, dryRun)) +
             ". Die CD, bei der es geschah, ist nicht gespeichert."_cp);
    CloseAfterError();
    return e.Code();
  }
  RestOnCdTable();
  CloseAllAreas();
  Say(Cp(StoredSoFar(progress, dryRun)) +
      (dryRun ? std::string(" (Probelauf: nichts gespeichert).") : "."));
  if (skipped > 0) {
    Say(std::to_string(skipped) + " doppelte CDs nicht gespeichert.");
  }
  if (notes.replaced > 0) {
    Say(std::to_string(notes.replaced) +
        std::string(
            " Zeichen ohne Entsprechung in Codepage 437 ersetzt (nächster Buchstabe oder \"?\")."_cp));
  }
  return kToolOk;
}

}  // namespace kavelo
