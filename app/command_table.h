#pragma once
// The command table: what the program knows about each of its commands, written once. The
// menu tree names its entries' commands and takes their help contexts from here; the status
// line takes the hints; the dispatch takes the guard, the preparation, the routine and the
// refresh; the record window's buttons send numbers that are entries here (a test holds the
// two together).
//
// Adding a command: its number in commands.h (or, when a button of record/, browse/ or print/
// sends it, in a header of that module that commands.h includes, as record/record_commands.h
// holds the record window's) and its help context in help_contexts.h; one entry in
// CommandTable (command_table.cpp) that names the routine doing its work; and where the user
// finds it, an item in the menu tree (menu_bar.cpp, the one place of the menus' order) or a
// key of the status line. Nothing else changes.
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

// What the command does with the shell's FoundFlag (Lookup().FoundFlag) around a search.
enum class Found : uint8_t {
  kFoundUnused,
  kFoundKept,     // a search that sets it on a match; then the songs of the CD found
  kFoundCleared,  // the same, with the flag cleared before the search
};

// What the command sets Entry().NewCdMode to before its routine.
enum class EntryMode : uint8_t { kModeKept, kNewCdMode, kChangeCdMode };

// The routine that does a command's work: a plain routine; the songs of the current CD
// (afterSearch true when a search found the CD, false from the command); or a search, which
// sets foundFlag on a match and clears it otherwise, so that no song list follows a search
// that found nothing. None (monostate): the window system carries the command out (quit). An
// empty function does nothing (the tests' tables).
using PlainRoutine = std::function<void()>;
using SongsRoutine = std::function<void(bool afterSearch)>;
using SearchRoutine = std::function<void(bool& foundFlag)>;
using CommandRoutine = std::variant<std::monostate, PlainRoutine, SongsRoutine, SearchRoutine>;

struct CommandEntry {
  uint16_t command = 0;
  uint16_t helpContext = 0;  // of its menu entry; selects the hint and the help topic
  std::string_view hint;     // code page 437; empty: the status line shows none
  Guard guard = Guard::kAlways;
  Refresh refresh = Refresh::kNoRefresh;
  Found found = Found::kFoundUnused;
  EntryMode entryMode = EntryMode::kModeKept;
  CommandRoutine routine;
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

// The entry of command in table (the program's by default), or null when it has none.
const CommandEntry* FindCommand(uint16_t command,
                                std::span<const CommandEntry> table = CommandTable());
// The help context of command's entry; hcNoContext when the table has none.
uint16_t HelpContextOf(uint16_t command);

}  // namespace kavelo
