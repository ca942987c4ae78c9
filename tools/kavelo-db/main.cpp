// kavelo-db: the companion tool of Kavelo. It makes and looks after the catalogue files in a
// folder and brings CDs in and out (tool_call.h lists the commands):
//   create, demo       a new catalogue, empty or with invented CDs
//   check, reindex     the index files checked against the tables (and the catalogue
//                      itself), or built afresh
//   read-cd            the audio CD in a drive, or a cue/BIN image
//   import-cue, import-cddb, import-csv
//                      CDs from cue sheets, CDDB (xmcd) files, or a CSV file
//   export             the catalogue as CSV and/or one HTML page
//   stats              the catalogue at a glance, as text or JSON
// It holds the folder lock while it works, so it never runs beside the program on the same
// files. An engine error is one line on standard error with the engine's number and text, and
// the tool ends with that number; only check takes an index file that does not open as one
// of its findings (exit 1, with the advice to run reindex).

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_error.h"
#include "platform/cp437.h"
#include "platform/folder_lock.h"
#include "store/catalogue_lock.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/tool_call.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

constexpr int kUsageError = 1;

int Dispatch(const ToolCall& call) {
  const std::string& c = call.command;
  if (c == "create") return CreateCommand();
  if (c == "demo") return DemoCommand(call.demoCds);
  if (c == "check") return CheckCommand();
  if (c == "reindex") return ReindexCommand();
  if (c == "read-cd") return ReadCdCommand(call.device, call.dryRun, call.allowDuplicates);
  if (c == "import-cue") return ImportCueCommand(call.files, call.dryRun, call.allowDuplicates);
  if (c == "import-cddb") return ImportCddbCommand(call.files, call.dryRun, call.allowDuplicates);
  if (c == "stats") return StatsCommand(call.json);
  if (c == "import-csv")
    return ImportCsvCommand(call.files.front(), call.dryRun, call.allowDuplicates);
  return ExportCommand(call.csvPath, call.htmlPath, call.csvSeparator);
}

int Run(int argc, char** argv) {
  ToolCall call;
  if (!ParseToolCall(argc, argv, &call)) {
    Complain(UsageText());
    return kUsageError;
  }
  const std::string& folder = call.folder;
  if (call.command == "create" || call.command == "demo") {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  FolderLock lock;
  if (std::optional<std::string> refusal = LockCatalogue(lock, folder)) {
    Complain("kavelo-db: " + *refusal);
    return kToolFailed;
  }
  if (::chdir(folder.c_str()) != 0) {
    Complain("kavelo-db: Der Ordner "_cp + Utf8ToCp437(folder) + " ist nicht zu öffnen."_cp);
    return kToolFailed;
  }
  try {
    return Dispatch(call);
  } catch (const EngineError& e) {
    Complain(EngineErrorLine(e));
    CloseAfterError();
    return e.Code();
  }
}

}  // namespace
}  // namespace kavelo

int main(int argc, char** argv) {
  return kavelo::Run(argc, argv);
}
