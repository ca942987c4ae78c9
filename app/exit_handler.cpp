#include "app/exit_handler.h"

#include "app/app_state.h"
#include "engine/engine_error.h"
#include "engine/error_screen.h"
#include "engine/first_failure.h"
#include "engine/work_area.h"
#include "platform/exit_chain.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"
#include "store/settings_file.h"
#include "store/shown_cd.h"

namespace kavelo {

namespace {

ExitHandlerState& State() {
  return AppGlobals().exitHandler;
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
  FirstFailure failure;
  failure.Run([] {
    if (!State().settingsRead) return;
    // The CD table's position, whichever area an interrupted routine left current.
    // While a list walks the table (the overview, a print), the CD the user stands on.
    if (WorkArea* cds = AreaTable(kCdArea)) {
      CatalogSettings().SavedRecNo = HeldCdRecNo().value_or(cds->RecNo());
    }
    const AreaScope cds(kCdArea);
    SettingsFile(false);
  });
  failure.Run([] {
    CloseAllAreas();
    RestOnCdTable();
  });
  // Only now, with every index header written: the user sees what could not be stored, and
  // the program does not end as if all had gone well.
  try {
    failure.RaiseFirst();
  } catch (const EngineError& error) {
    ExitProgram(ReportEngineError(error));
  }
}

}  // namespace kavelo
