#pragma once
// The program's command table with every routine replaced by one that does nothing, for the
// tests of the dispatch and the event handling: the guards, refreshes and entry modes are the
// program's own, the work is left out.

#include <variant>
#include <vector>

#include "app/command_table.h"

namespace kavelo {

inline std::vector<CommandEntry> QuietCommands() {
  std::vector<CommandEntry> table(CommandTable().begin(), CommandTable().end());
  for (CommandEntry& entry : table) {
    std::visit([](auto& routine) { routine = {}; }, entry.routine);
  }
  return table;
}

}  // namespace kavelo
