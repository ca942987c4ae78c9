/*
 * Checks that the command table agrees with itself: a lookup by number returns the entry it
 * belongs to, and an entry has a routine exactly when its number lies in the program's own range.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <variant>

#include "app/commands.h"
#include "app/help_contexts.h"

namespace kavelo {
namespace {

TEST(CommandTable, EachCommandOnceWithAContextOfItsOwn) {
  std::set<uint16_t> commands;
  std::set<uint16_t> contexts;
  for (const CommandEntry& entry : CommandTable()) {
    EXPECT_TRUE(commands.insert(entry.command).second) << entry.command;
    // hcNoContext may occur several times, so it stays out of the uniqueness check.
    if (entry.helpContext != hcNoContext) {
      EXPECT_TRUE(contexts.insert(entry.helpContext).second) << entry.command;
    }
    // Comparing addresses requires CommandTable() to hand out the same storage on every call.
    EXPECT_EQ(FindCommand(entry.command), &entry);
    EXPECT_EQ(HelpContextOf(entry.command), entry.helpContext);
  }
  EXPECT_EQ(FindCommand(cmMenu), nullptr);
  EXPECT_EQ(HelpContextOf(cmMenu), hcNoContext);
}

TEST(CommandTable, TheProgramsCommandsHaveRoutinesTheWindowSystemsNone) {
  for (const CommandEntry& entry : CommandTable()) {
    const bool own = entry.command >= kFirstCatalogCommand && entry.command <= kLastCatalogCommand;
    EXPECT_EQ(std::holds_alternative<std::monostate>(entry.routine), !own) << entry.command;
    // Holding a routine type is not enough: an empty routine would pass the check above and fail
    // here.
    const bool set = std::visit(
        [](const auto& routine) {
          if constexpr (std::is_same_v<std::decay_t<decltype(routine)>, std::monostate>) {
            return false;
          } else {
            return static_cast<bool>(routine);
          }
        },
        entry.routine);
    EXPECT_EQ(set, own) << entry.command;
  }
}

}  // namespace
}  // namespace kavelo
