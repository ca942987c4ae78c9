// kavelo-db: the companion tool of Kavelo. It makes and looks after the catalogue files in a
// folder:
//   kavelo-db create DIR      the three empty tables
//   kavelo-db demo DIR [N]    a demo catalogue of N CDs (60 when N is not given)
//   kavelo-db check DIR       every index file checked against its table
//   kavelo-db reindex DIR     the seven index files built afresh
// It holds the folder lock while it works, so it never runs beside the program on the same
// files. An engine error is one line on standard error with the engine's number and text, and
// the tool ends with that number; only check takes an index file that does not open as one
// of its findings (exit 1, with the advice to run reindex).

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/folder_lock.h"
#include "store/catalogue_lock.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

constexpr int kUsageError = 1;
constexpr int kDefaultDemoCds = 60;
constexpr int kMaxDemoCds = 30000;  // CD numbers stay within the engine's 16-bit arithmetic

void Usage() {
  Complain(std::string(
      "Aufruf: kavelo-db create ORDNER | demo ORDNER [ANZAHL] | check ORDNER | reindex ORDNER"));
}

bool ParseCount(const char* text, int* count) {
  std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *count);
  return ec == std::errc() && end == s.data() + s.size() && *count >= 1 && *count <= kMaxDemoCds;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    Usage();
    return kUsageError;
  }
  std::string command = argv[1];
  std::string folder = argv[2];
  int demoCds = kDefaultDemoCds;
  bool known =
      command == "create" || command == "demo" || command == "check" || command == "reindex";
  bool argsFit = argc == 3 || (command == "demo" && argc == 4 && ParseCount(argv[3], &demoCds));
  if (!known || !argsFit) {
    Usage();
    return kUsageError;
  }
  if (command == "create" || command == "demo") {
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
    if (command == "create") return CreateCommand();
    if (command == "demo") return DemoCommand(demoCds);
    if (command == "check") return CheckCommand();
    return ReindexCommand();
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
