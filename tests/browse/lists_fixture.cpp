/*
 * Plays the user for the list tests: a test queues steps, and the application runs one whenever it
 * is idle and the console holds no more input. SetUp creates and opens the tables and builds the
 * application on the in-memory console. The Add helpers fill the shared record buffers and append
 * them, and AddCd, AddSong and GoCd all leave the CD area current.
 */
#include "lists_fixture.h"

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/index_operations.h"
#include "engine/index_process_state.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/program_state.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/lookup_state.h"
#include "store/table_layouts.h"

namespace kavelo {

void ScriptedApp::Idle() {
  TApplication::Idle();
  if (console_.PendingEvents() > 0) return;
  if (steps_.empty()) {
    console_.PushKey(kb::kEsc);
    return;
  }
  // Taken off the queue before it runs, so a step may itself queue more steps.
  ScriptStep step = std::move(steps_.front());
  steps_.pop_front();
  step(console_);
}

void ScriptedApp::Keys(std::vector<uint16_t> keys) {
  Then([keys](MemoryConsole& console) {
    for (uint16_t key : keys) console.PushKey(key);
  });
}

void ScriptedApp::Type(const std::string& cp437Text) {
  Then([cp437Text](MemoryConsole& console) {
    // Without the cast a signed char such as \x84 would widen to 0xFF84 instead of 0x84.
    for (char c : cp437Text) console.PushKey(static_cast<uint8_t>(c));
  });
}

// The step keeps a reference, so the vector must live until the step has run.
void ScriptedApp::Note(std::vector<std::string>& into) {
  Then([&into](MemoryConsole& console) {
    into.clear();
    for (int y = 0; y < console.Height(); ++y) into.push_back(console.RowText(y));
  });
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += row + "\n";
  return all;
}

std::string ScreenText(const MemoryConsole& console) {
  std::vector<std::string> rows;
  for (int y = 0; y < console.Height(); ++y) rows.push_back(console.RowText(y));
  return Joined(rows);
}

void ListsTest::SetUp() {
  ResetProgramState();
  EngineDefaults();
  CreateCatalogueTables();
  OpenCdTable();
  OpenSongTable();
  OpenGadTable();
  Select(kCdArea);
  SetConsole(&console_);
  app_ = std::make_unique<ScriptedApp>(console_);
}

void ListsTest::TearDown() {
  // The application goes first, while its console still exists; the areas close before the scratch
  // folder is destroyed.
  app_.reset();
  CloseAllAreas();
  ResetProgramState();
}

void ListsTest::AddCd(int nr, const std::string& titel, const std::string& interpret,
                      const std::string& art, int32_t anzahl) {
  Select(kCdArea);
  // Keeps fields of the record last loaded from slipping into the new one.
  ClearRecord();
  Buffers().Cd.Nr = NumToStr(nr, 5);
  Buffers().Cd.Titel = titel;
  Buffers().Cd.Interpret = interpret;
  Buffers().Cd.Art = art;
  Buffers().Cd.AnzahlTitel = anzahl;
  Append();
}

void ListsTest::AddSong(int cdNr, int songNr, const std::string& titel,
                        const std::string& interpret, const std::string& dauer) {
  Select(kSongArea);
  ClearRecord();
  Buffers().Song.SongNr = songNr;
  Buffers().Song.CdNr = NumToStr(cdNr, 5);
  Buffers().Song.Titel = titel;
  Buffers().Song.Interpret = interpret;
  Buffers().Song.Dauer = dauer;
  Append();
  Select(kCdArea);
}

int ListsTest::CurrentCdNr() {
  // Leading blanks are skipped, but a blank number makes stoi throw.
  return std::stoi(std::string(Buffers().Cd.Nr.View()));
}

void ListsTest::GoCd(int nr) {
  Select(kCdArea);
  // The key has the stored form, right-aligned in five columns: 2 becomes "    2".
  FIND(NumToStr(nr, 5));
}

}  // namespace kavelo
