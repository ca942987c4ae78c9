#include "tools/kavelo-db/import_run.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "engine/engine_error.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_records.h"
#include "store/double_key.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_writer.h"
#include "tools/kavelo-db/counted_text.h"
#include "tools/kavelo-db/known_cds.h"
#include "tools/kavelo-db/prepared_cd.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The write groups of an import: a kill loses at most the CDs of one group (50 CDs, 600
// songs, or what a second of reading brought), and the flushes are paid once per group.
const GroupLimits kImportGroup{50, 600, std::chrono::seconds(1)};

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

// A CD as the note on a double names it: its number, title and performer.
std::string NameOf(int32_t nr, std::string_view titel, std::string_view interpret) {
  return "CD " + std::to_string(nr) + " \"" + RTrim(titel) + "\" / \"" + RTrim(interpret) + "\"";
}

// Prints the texts without conversion, as PrepareCd has already brought them to the code page.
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

// Reads the file in one piece, its size taken from the end position. An empty file succeeds with
// empty bytes; on failure *why holds a UTF-8 reason.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* bytes,
                   std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "nicht zu lesen (gibt es die Datei?)";
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // A negative size means that the position could not be told; it is tested first, as the cast
  // would turn it into a huge number.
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
  OpenCatalogueForBulkWrites(kImportIndexPoolBytes);
  Progress progress;
  auto counted = [&](int nr, std::size_t songs) {
    if (progress.cds == 0) progress.firstNr = nr;
    progress.lastNr = nr;
    ++progress.cds;
    progress.songs += static_cast<int>(songs);
  };
  CatalogueWriter writer(dryRun, kImportGroup, [&](const WrittenCd& cd) {
    counted(cd.nr, cd.songs);
    Say("CD " + std::to_string(cd.nr) + " gespeichert: " + cd.titel + " (" +
        std::to_string(cd.songs) + " Titel)");
  });
  KnownCds known;
  // A dry run stores nothing: the CDs it would store are known by their keys, each with the
  // CD as the message names it.
  std::unordered_map<std::string, std::string> plannedOfKey;
  // The CD at recNo as the message names it.
  auto name = [](int32_t recNo) {
    const AreaScope cds(kCdArea);
    const CdFilterLifted allCds;
    GO(recNo);
    const CdRecord& cd = Buffers().Cd;
    return NameOf(TextToInt32(cd.Nr.Str()), cd.Titel.Str(), cd.Interpret.Str());
  };
  int skipped = 0;
  FitNotes notes;
  auto stop = [&](const ImportSource& source, int line, const std::string& why) {
    // The CDs stored before the one that stops the run are kept.
    writer.Commit();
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
      writer.CommitWhenDue();
      ReadResult read = source.read();
      if (!read.ok) return stop(source, read.error.line, read.error.message);
      for (const ImportCd& cd : read.cds) {
        PreparedCd prepared;
        std::string why;
        if (!PrepareCd(cd, &prepared, &notes, &why)) return stop(source, cd.line, why);
        // The warnings are said as they come and not kept: the memory stays that of one CD.
        for (const std::string& cut : notes.cuts) {
          Complain("Warnung: " + Cp(source.name) + ": " + cut);
        }
        for (const std::string& emptied : notes.emptied) {
          Complain("Warnung: " + Cp(source.name) + ": " + emptied);
        }
        notes.cuts.clear();
        notes.emptied.clear();
        const std::string key =
            cd.titleUnknown ? std::string() : DoubleKey(prepared.titel, prepared.interpret);
        const int32_t there = known.Find(key);
        auto planned = there == 0 && !key.empty() ? plannedOfKey.find(key) : plannedOfKey.end();
        if ((there != 0 || planned != plannedOfKey.end()) && !allowDuplicates) {
          std::string where = cd.line > 0 ? ", Zeile " + std::to_string(cd.line) : std::string();
          Complain("Hinweis: " + Cp(source.name) + where +
                   ": nicht gespeichert, die CD gibt es schon als " +
                   (there != 0 ? name(there) : planned->second) +
                   " (--allow-duplicates speichert sie trotzdem).");
          ++skipped;
          continue;
        }
        std::string note;
        int nr = writer.Store(prepared, &why, &note);
        if (nr == 0) return stop(source, cd.line, why);
        if (!note.empty()) Complain("Hinweis: " + Cp(source.name) + ": " + Cp(note));
        if (dryRun) {
          if (!key.empty())
            plannedOfKey.emplace(key, NameOf(nr, prepared.titel, prepared.interpret));
          counted(nr, prepared.songs.size());
          ShowDryRun(prepared, nr);
        } else {
          known.Add(key, writer.LastRecNo());
        }
      }
    }
    writer.Commit();
  } catch (const EngineError& e) {
    // A write that failed (a full disk above all) stops the import: the CD being stored is
    // taken back whole, every CD before it stays, and the user learns how far it came.
    writer.KeepWholeCds();
    Complain(EngineErrorLine(e));
    const std::string what = e.SystemError() == ENOSPC || e.SystemError() == EDQUOT
                                 ? "Der Datenträger ist voll: abgebrochen"_cp
                                 : std::string("Abgebrochen");
    const std::string where = current != nullptr ? " bei "_cp + Cp(current->name) : "";
    std::string lost;
    switch (writer.LastLoss()) {
      case CatalogueWriter::Loss::kTheCd:
        lost = " Die CD, bei der es geschah, ist nicht gespeichert."_cp;
        break;
      case CatalogueWriter::Loss::kTheGroup:
        lost = " Die CDs nach der zuletzt als gespeichert gemeldeten sind nicht gespeichert."_cp;
        break;
      case CatalogueWriter::Loss::kNothing:
        break;
    }
    Complain(what + where + "; davor " + Cp(StoredSoFar(progress, dryRun)) + "." + lost);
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
