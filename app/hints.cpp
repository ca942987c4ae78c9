/*
 * Finds a context's hint in the command table first, then among the menus' own hints; the first
 * match wins.
 */
#include "app/hints.h"

#include "app/command_table.h"

namespace kavelo {

std::string Hint(uint16_t helpContext) {
  for (const CommandEntry& entry : CommandTable()) {
    if (entry.helpContext == helpContext) return std::string(entry.hint);
  }
  for (const ContextHint& menu : MenuHints()) {
    if (menu.helpContext == helpContext) return std::string(menu.hint);
  }
  return std::string();
}

}  // namespace kavelo
