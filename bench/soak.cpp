// The soak: 100,000 random catalogue changes (CDs and songs stored and changed, numbers
// pooled and taken, the settings written) through the store on a fresh catalogue, checked
// against a model of the catalogue every 1,000 steps, and every index file checked by
// `kavelo-db check` at the same points. Prints the steps per second. SOAK_STEPS sets the
// count.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/settings_file.h"
#include "store/table_layouts.h"
#include "tests/store/crash_workload.h"

namespace {

using namespace kavelo;
namespace fs = std::filesystem;

// With SOAK_STEPS at 2500 the checks fall after steps 1000, 2000 and 2500, as the last step is
// checked even when it is no multiple.
constexpr int kCheckEvery = 1000;

// Leaves the CD area selected. Soak calls this again after each check, because it closes all areas
// before the external tool runs.
void Open() {
  OpenCdTable(UnfitIndex::kRebuild);
  OpenSongTable(UnfitIndex::kRebuild);
  OpenGadTable(UnfitIndex::kRebuild);
  Select(kCdArea);
}

// Returns 0 when all checks pass and 1 at the first that fails. Engine errors are not caught here
// but in main.
int Soak(int steps, const std::string& tool) {
  std::vector<crash::Op> ops = crash::MakeWorkload(2026, steps);
  crash::Catalogue model;
  EngineDefaults();
  CreateCatalogueTables();
  Open();
  SettingsFile(true);
  SettingsFile(false);
  auto start = std::chrono::steady_clock::now();
  // Seconds spent in the checks, closing and reopening the tables included; they are subtracted
  // from the total so that the rate covers the changes alone.
  double checking = 0;
  for (int i = 0; i < steps; ++i) {
    crash::Apply(ops[static_cast<std::size_t>(i)]);
    crash::Model(ops[static_cast<std::size_t>(i)], model);
    if ((i + 1) % kCheckEvery != 0 && i + 1 != steps) continue;
    auto checkStart = std::chrono::steady_clock::now();
    // The used numbers are dropped from a copy, so the model itself goes on unchanged into the
    // next steps.
    crash::Catalogue expected = model;
    crash::DropUsedNumbers(expected);
    if (!(crash::ReadCatalogue() == expected)) {
      std::fprintf(stderr, "soak: the catalogue differs from the model after step %d\n", i + 1);
      return 1;
    }
    // The tool is a separate process working on the same files, so the tables are closed first and
    // opened again afterwards.
    CloseAllAreas();
    if (std::system((tool + " check . >/dev/null 2>&1").c_str()) != 0) {
      std::fprintf(stderr, "soak: kavelo-db check failed after step %d\n", i + 1);
      return 1;
    }
    Open();
    checking +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - checkStart).count();
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CloseAllAreas();
  std::printf("soak: %d steps, %.0f steps/s (%.1f s of changes, %.1f s of checks every %d)\n",
              steps, steps / (total - checking), total - checking, checking, kCheckEvery);
  std::printf("soak: in %s%s\n", fs::current_path().c_str(),
              fs::current_path().string().rfind("/dev/shm", 0) == 0
                  ? ", a memory file system: its flushes cost nothing, unlike a disk's"
                  : "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* setting = std::getenv("SOAK_STEPS");
  int steps = setting != nullptr ? std::atoi(setting) : 100000;
  // Made absolute before the working directory changes; a relative argv[0] would otherwise lead to
  // the wrong place for kavelo-db.
  fs::path self = fs::absolute(argv[0]).parent_path();
  // The process id in the name keeps runs going on at the same time apart.
  fs::path dir = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                 ("kavelo-soak-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The tool is told to check ".", so the catalogue has to lie in the working directory.
  fs::current_path(dir);
  // Stays 1 when an EngineError ends the soak before it returns a code.
  int code = 1;
  try {
    code = Soak(steps, (self / "kavelo-db").string());
  } catch (const EngineError& e) {
    std::fprintf(stderr, "soak: engine error %d: %s\n", e.Code(), Cp437ToUtf8(e.Text()).c_str());
  }
  // Steps out of the directory before removing it. A failed check or an engine error comes through
  // here too, so the catalogue is not kept.
  fs::current_path("/");
  fs::remove_all(dir);
  (void)argc;
  return code;
}
