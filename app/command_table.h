#pragma once
// The command table: what the program knows about each of its commands, written once. The
// menu tree names its entries' commands and takes their help contexts from here; the status
// line takes the hints; the dispatch takes the guard, the preparation, the routine and the
// refresh; the record window's buttons send numbers that are entries here (a test holds the
// two together).
//
// Adding a command: its number in commands.h (or, when a button of record/, browse/ or print/ sends
// it, in a header of that module that commands.h includes, as record/record_commands.h
// holds the record window's); its help context in help_contexts.h; one entry in
// kCommandTable (command_table.cpp); a slot for its work in CommandRoutines
// (command_routines.h); one line in app/main.cpp that fills the slot with the module's plain
// function when the application is put together; a menu entry or status key that names it.
// Nothing else changes.
//
// Adding a module's state: one struct <Module>State in <module>/<module>_state.h holding
// every mutable program-wide value of the module, reached through one accessor
// (<Module>Globals(), or Lists() for browse/, whose state is one struct of named values) and
// the named accessors that return its parts (Buffers(), RecordWindow(), ...). The object and
// its StateRegistration live in <module>_state.cpp (see platform/program_state.h). No other
// static or global holds mutable state. Every test fixture calls ResetProgramState() in
// SetUp and TearDown, which puts every module's state back to its start.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "app/command_routines.h"

namespace kavelo {

// What must hold before the command's routine runs.
enum class Guard : uint8_t {
  kAlways,        // always carried out
  kNeedsCd,       // nothing at all on an empty CD table
  kNeedsCdOrSay,  // on an empty CD table the information box that there is nothing to change
};

// What is drawn again after the routine.
enum class Refresh : uint8_t {
  kNoRefresh,
  kRecordWindow,  // the record window's scroll bar and view, from the current record
  kWholeScreen,   // the whole application, in the palette now selected
};

// What the command does with Lookup().FoundFlag.
enum class Found : uint8_t {
  kFoundUnused,
  kFoundKept,     // a search that sets it on a match; then the songs of the CD found
  kFoundCleared,  // the same, with the flag cleared before the search
};

// What the command sets Entry().NewCdMode to before its routine.
enum class EntryMode : uint8_t { kModeKept, kNewCdMode, kChangeCdMode };

// The routine slot of a command: a plain routine, the songs of the current CD (called with
// afterSearch false), or a search (called with Lookup().FoundFlag). None: the window system
// carries the command out (quit).
using PlainSlot = std::function<void()> CommandRoutines::*;
using SongsSlot = std::function<void(bool afterSearch)> CommandRoutines::*;
using SearchSlot = std::function<void(bool& foundFlag)> CommandRoutines::*;
using RoutineSlot = std::variant<std::monostate, PlainSlot, SongsSlot, SearchSlot>;

struct CommandEntry {
  uint16_t command = 0;
  uint16_t helpContext = 0;  // of its menu entry; selects the hint and the help topic
  std::string_view hint;     // code page 437; empty: the status line shows none
  Guard guard = Guard::kAlways;
  Refresh refresh = Refresh::kNoRefresh;
  Found found = Found::kFoundUnused;
  EntryMode entryMode = EntryMode::kModeKept;
  RoutineSlot slot;
};

// A hint of a context that is no command (a menu of the menu bar).
struct ContextHint {
  uint16_t helpContext = 0;
  std::string_view hint;
};

// Every command the menus, the status line and the buttons offer, in the order of their
// numbers.
std::span<const CommandEntry> CommandTable();
// The hints of the three menus of the menu bar.
std::span<const ContextHint> MenuHints();

// The entry of command, or null when the table has none.
const CommandEntry* FindCommand(uint16_t command);
// The help context of command's entry; hcNoContext when the table has none.
uint16_t HelpContextOf(uint16_t command);

}  // namespace kavelo
