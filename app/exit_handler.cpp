#include "app/exit_handler.h"

#include <cstdio>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/exit_chain.h"
#include "store/catalog_tables.h"
#include "store/settings_file.h"

namespace kavelo {

namespace {

struct ExitHandlerState {
  ExitProc previous = nullptr;
  bool settingsRead = false;
};

ExitHandlerState& State() {
  static ExitHandlerState state;
  return state;
}

void Complain(const EngineError& error) {
  std::fprintf(stderr, "kavelo: Fehler %d: %s\n", error.Code(), Cp437ToUtf8(error.Text()).c_str());
}

}  // namespace

void InstallCatalogExitHandler() {
  State().previous = InstallExitProc(CatalogExitHandler);
}

void MarkSettingsRead() {
  State().settingsRead = true;
}

void CatalogExitHandler() {
  SetExitHead(State().previous);
  try {
    if (State().settingsRead) {
      // The CD table's position, whichever area an interrupted routine left current.
      if (WorkArea* cds = AreaTable(kCdArea)) CatalogSettings().SavedRecNo = cds->RecNo();
      Select(kCdArea);
      SettingsFile(false);
    }
  } catch (const EngineError& error) {
    Complain(error);
  }
  try {
    CloseAllAreas();
    Select(kCdArea);
  } catch (const EngineError& error) {
    Complain(error);
  }
}

void ResetExitHandlerForTest() {
  State() = ExitHandlerState{};
}

}  // namespace kavelo
