#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/index_block_cache.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"
#include "tools/kavelo-db/catalogue_walk.h"
#include "tools/kavelo-db/counted_text.h"
#include "tools/kavelo-db/csv_export.h"
#include "tools/kavelo-db/html_page.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/output_file.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The index files' block pool of an export: a walk in key order comes back to few blocks, so a
// small pool reads each block about once, as a large one does (CDSNR of 960,000 songs, 3,750
// blocks: 3,814 reads with 512 KB, 3,757 with 4 MB), and the memory stays that of the program.
constexpr std::size_t kExportIndexPoolBytes = 512 * 1024;

// UTF-8 byte-order mark: spreadsheets take a CSV file that begins with it as UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Counts = CsvExportCounts;

Counts WriteCsv(OutputFile* out, char separator) {
  if (!out->IsStdout()) out->Write(kByteOrderMark);
  return WriteCatalogueCsv(out, separator);
}

Counts WriteHtml(OutputFile* out) {
  Counts counts;
  std::vector<PageEntry> entries;
  ForEachCd(true, [&](const ImportCd& cd, int32_t recNo) {
    // The CD under its performer, and under each other performer of its songs (the artists
    // of a compilation), once each.
    std::set<std::string> keys;
    auto add = [&](const std::string& interpret) {
      std::string key = Upper(Fold(Utf8ToCp437(interpret)));
      if (keys.insert(key).second) entries.push_back({key, interpret, cd.nr, cd.titel, recNo});
    };
    add(cd.interpret);
    for (const ImportSong& song : cd.songs) {
      if (!song.interpret.empty()) add(song.interpret);
    }
    ++counts.cds;
    counts.songs += cd.songs.size();
  });
  out->Write(HtmlPageStart(std::move(entries), counts.cds, counts.songs));
  ForEachCd(true, [&](const ImportCd& cd, int32_t recNo) { out->Write(HtmlCdSection(cd, recNo)); });
  out->Write(HtmlPageEnd());
  return counts;
}

// True when path names a file of the catalogue itself (a table, an index file, the settings
// file in the catalogue's folder, the current folder here): an export never writes over one.
bool CatalogueFile(const std::string& path) {
  if (path == "-") return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Resolves "..", relative parts and links, and also accepts a file that does not exist yet, so a
  // detour such as "x/../cd.dbf" is recognised too.
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec || target.parent_path() != fs::current_path(ec)) return false;
  std::string ext = target.extension().string();
  // Compared in capitals, so "cd.dbf" counts like "CD.DBF". The unsigned char matters: toupper is
  // undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == ".DBF" || ext == ".IND" || ext == ".INI" || ext == ".UPD" || ext == ".JNL" ||
         ext == ".JN$";
}

}  // namespace

int ExportCommand(const std::string& csvPath, const std::string& htmlPath, char csvSeparator) {
  IndexBlockCache::Shared().Configure(kExportIndexPoolBytes);
  if (!OpenCatalogueForReading()) return kToolFailed;
  bool ok = true;
  for (const auto& [path, csv] : {std::pair{csvPath, true}, std::pair{htmlPath, false}}) {
    if (path.empty()) continue;
    if (CatalogueFile(path)) {
      Complain("kavelo-db: " + Utf8ToCp437(path) +
               " gehört zum Katalog; die Ausgabe schreibt nicht darüber."_cp);
      ok = false;
      continue;
    }
    OutputFile out;
    if (!out.Open(path)) {
      Complain("kavelo-db: " + Utf8ToCp437(path) + " ist nicht zu schreiben."_cp);
      ok = false;
      continue;
    }
    Counts counts = csv ? WriteCsv(&out, csvSeparator) : WriteHtml(&out);
    bool stdoutUsed = out.IsStdout();
    if (!out.Close()) {
      Complain("kavelo-db: Fehler beim Schreiben von " + Utf8ToCp437(path) + ".");
      ok = false;
      continue;
    }
    std::string line = CdsWithSongs(counts.cds, counts.songs) + " nach " +
                       (stdoutUsed ? std::string("Standardausgabe") : Utf8ToCp437(path)) +
                       (csv ? " (CSV)." : " (HTML).");
    if (stdoutUsed) {
      Complain(line);
    } else {
      Say(line);
    }
  }
  RestOnCdTable();
  CloseAllAreas();
  return ok ? kToolOk : kToolFailed;
}

}  // namespace kavelo
