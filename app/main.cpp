// Kavelo, CD - Verwaltung: the catalogue of a CD collection in the current folder.
//
// Start: the folder lock (one copy per folder), the engine switches, the terminal, then the
// catalogue (tables, position, palette), the application with the about box, the event loop
// until Alt-X. Every end runs the exit chain, whose head is the catalogue's exit handler; an
// engine error shows the engine's error screen and ends with the error's number.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "app/about_box.h"
#include "app/catalog_app.h"
#include "app/command_routines.h"
#include "app/palettes.h"
#include "app/startup.h"
#include "engine/engine_error.h"
#include "engine/error_screen.h"
#include "lists/art_filter.h"
#include "lists/colour_dialog.h"
#include "lists/delete_cd.h"
#include "lists/list_commands.h"
#include "lists/lists_state.h"
#include "lists/performer_search.h"
#include "lists/print_lists.h"
#include "lists/printer_settings.h"
#include "lists/title_search.h"
#include "platform/exit_chain.h"
#include "platform/folder_lock.h"
#include "platform/terminal_console.h"
#include "record/record_window.h"
#include "store/engine_defaults.h"
#include "store/reorganise.h"

namespace kavelo {
namespace {

constexpr int kRefusedExitCode = 1;

int RunCatalogue() {
  StartCatalogue();
  CommandRoutines& routines = Routines();
  routines.about = ShowAboutBox;
  routines.cdTable = ShowCdTable;
  routines.showSongs = ShowSongs;
  routines.findCd = FindCdByTitle;
  routines.findSong = FindSongByTitle;
  routines.findPerformer = FindPerformer;
  routines.findNextPerformer = FindNextPerformer;
  routines.deleteCd = DeleteCurrentCd;
  routines.filterOn = SwitchArtFilterOn;
  routines.filterOff = SwitchArtFilterOff;
  routines.printCdList = PrintCdList;
  routines.printSongList = PrintSongList;
  routines.printPerformerList = PrintPerformerList;
  routines.printerSettings = PrinterSettings;
  routines.reorganise = [] {
    // The songs get new record numbers: "Weitersuchen" starts afresh.
    if (Reorganise()) {
      Lists().PerformerFound = false;
      RefreshRecordWindow();
    }
  };
  routines.chooseColours = [] { ChooseColours(PaletteChoice().PaletteIndex); };
  TCatalogApp app;
  ShowRecordWindow();
  ShowAboutBox();
  app.Run();
  return 0;
}

}  // namespace
}  // namespace kavelo

int main() {
  using namespace kavelo;
  FolderLock lock;
  int error = 0;
  if (!lock.TryLock(".", &error)) {
    if (error == EWOULDBLOCK) {
      std::fprintf(stderr,
                   "Kavelo läuft in diesem Ordner schon. Ein zweites Programm darf nicht "
                   "gleichzeitig mit denselben Dateien arbeiten.\n");
    } else {
      std::fprintf(stderr, "Der Ordner ist nicht zu öffnen: %s\n", std::strerror(error));
    }
    return kRefusedExitCode;
  }
  EngineDefaults();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = TerminalConsole::OpenTty();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kRefusedExitCode;
  }
  SetConsole(console.get());
  int code = 0;
  try {
    code = RunCatalogue();
  } catch (const EngineError& e) {
    code = ReportEngineError(e);
  }
  ExitProgram(code);
}
