/*
 * Opens the catalogue for the tool's commands and puts their lines on the terminal. Texts come in
 * code page 437 and pass one step of escaping and conversion before they are printed: results and
 * prompts to standard output, notices and errors to standard error. Opening for writing finishes
 * an interrupted operation, while opening for reading refuses as long as upkeep is pending or an
 * index file is missing.
 */
#include <cstdio>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/index_block_cache.h"
#include "engine/table_files.h"
#include "engine/unfinished_append.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/journal_roll_forward.h"
#include "store/pending_upkeep.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The line for a terminal: control bytes (which may come from table data, as in an error
// that quotes a key) are written as \xHH so they cannot steer the terminal.
std::string PrintableLine(const std::string& cp437Line) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe;
  safe.reserve(cp437Line.size());
  // The byte is unsigned so that code page 437 letters from 0x80 up are not negative and taken for
  // control bytes; 0x1B becomes \x1B, 0x81 goes on to the conversion.
  for (unsigned char c : cp437Line) {
    if (c < 0x20 || c == 0x7F) {
      safe += "\\x";
      safe += kHex[c >> 4];
      safe += kHex[c & 0x0F];
    } else {
      safe += static_cast<char>(c);
    }
  }
  return Cp437ToUtf8(safe);
}

}  // namespace

void Say(const std::string& cp437Line) {
  std::printf("%s\n", PrintableLine(cp437Line).c_str());
}

void Prompt(const std::string& cp437Text) {
  std::printf("%s", PrintableLine(cp437Text).c_str());
  // The prompt ends without a newline, so a line-buffered standard output could hold it back while
  // the user is expected to answer.
  std::fflush(stdout);
}

void Complain(const std::string& cp437Line) {
  std::fprintf(stderr, "%s\n", PrintableLine(cp437Line).c_str());
}

std::string EngineErrorLine(const EngineError& error) {
  std::string line = "kavelo-db: Fehler " + std::to_string(error.Code()) + ": ";
  const std::string& text = error.Text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair gives one blank, not two: the CR is dropped here and the LF replaced below.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
  }
  return line;
}

void CloseAfterError() {
  try {
    // A second engine error while closing is dropped, so the caller can go on handling the first.
    CloseAllAreas();
  } catch (const EngineError&) {
  }
}

void SayOpenNotices() {
  for (const std::string& notice : TakeOpenNotices()) Complain("kavelo-db: " + notice);
}

void OpenCatalogue() {
  EngineDefaults();
  OpenCatalogueTables(UnfitIndex::kReport);
  SayOpenNotices();
  if (const std::optional<JournalKind> done = RollForwardJournal()) {
    Complain("kavelo-db: ein unterbrochener Vorgang wurde zu Ende geführt ("_cp +
             JournalKindText(*done) + ").");
  }
}

bool OpenCatalogueForReading() {
  EngineDefaults();
  RequireWholeJournal();
  // Refusals are collected, so the user sees all of them in one run; no table has been opened when
  // this returns false.
  std::vector<std::string> refusals;
  for (const PendingUpkeep& pending : PendingUpkeeps()) {
    refusals.push_back(PendingUpkeepLine(pending));
  }
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (!FileExists(index.fileName)) {
      refusals.push_back(std::string(index.fileName) +
                         " fehlt; kavelo-db reindex ORDNER baut die Indexdateien.");
    }
  }
  if (!refusals.empty()) {
    for (const std::string& line : refusals) Complain("kavelo-db: " + line);
    Complain(
        "kavelo-db: Dieser Befehl liest nur und schreibt nichts; er beginnt, wenn das zu Ende "
        "geführt ist."_cp);
    return false;
  }
  // Set before the tables open, so that opening them is already under it.
  Settings().readOnly = true;
  OpenCatalogueTables(UnfitIndex::kReport);
  return true;
}

void OpenCatalogueForBulkWrites(std::size_t poolBytes) {
  IndexBlockCache::Shared().Configure(poolBytes);
  OpenCatalogue();
}

}  // namespace kavelo
