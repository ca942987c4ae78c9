/*
 * Settles on one match in a fixed order: list the matches, refuse a pick that is too high, take a
 * given pick or a lone match, and only then prompt. Numbers shown and typed count from 1, while
 * *chosen is an index from 0.
 */
#include "tools/kavelo-db/match_choice.h"

#include <unistd.h>

#include <charconv>
#include <iostream>

#include "platform/cp437.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

bool ChooseMatch(const std::vector<DiscMatch>& matches, int pick, std::size_t* chosen,
                 std::string* why) {
  const int count = static_cast<int>(matches.size());
  if (count > 1 || pick > 1) {
    Say(std::to_string(count) +
        Utf8ToCp437(count == 1 ? " Eintrag gefunden:" : " Einträge gefunden:"));
    for (int i = 0; i < count; ++i) {
      Say("  " + std::to_string(i + 1) + ". " +
          Utf8ToCp437(MatchLine(matches[static_cast<std::size_t>(i)])));
    }
  }
  if (pick > count) {
    *why = "--pick " + std::to_string(pick) + ": es gibt nur " + std::to_string(count) +
           (count == 1 ? " Eintrag" : " Einträge");
    return false;
  }
  // A pick below 1 counts as none given: with three matches, pick 2 yields index 1 and pick 0 goes
  // on to the prompt.
  if (pick >= 1 || count == 1) {
    *chosen = static_cast<std::size_t>(pick >= 1 ? pick - 1 : 0);
    return true;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    *why = "mehrere Einträge gefunden: einen mit --pick N wählen";
    return false;
  }
  for (;;) {
    Prompt(Utf8ToCp437("Welcher Eintrag (1-" + std::to_string(count) + ", leer: keiner)? "));
    std::string line;
    if (!std::getline(std::cin, line) || line.empty()) {
      *why = "kein Eintrag gewählt";
      return false;
    }
    int n = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
    // The whole line must be a number in range: of three matches, "2x" or "9" asks again.
    if (ec == std::errc() && end == line.data() + line.size() && n >= 1 && n <= count) {
      *chosen = static_cast<std::size_t>(n - 1);
      return true;
    }
  }
}

}  // namespace kavelo
