/*
 * Maps a text to its guarded cell and back. Both directions rest on NeedsFormulaGuard, so a change
 * to StartsFormula changes writing and reading together.
 */
#include "tools/kavelo-db/csv_formula_guard.h"

namespace kavelo {

namespace {

constexpr char kGuard = '\'';

bool StartsFormula(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

// A run of apostrophes (possibly none) followed by a formula character.
bool NeedsFormulaGuard(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == kGuard) ++i;
  return i < text.size() && StartsFormula(text[i]);
}

std::string GuardedCell(std::string_view text) {
  if (!NeedsFormulaGuard(text)) return std::string(text);
  std::string cell(1, kGuard);
  cell.append(text);
  return cell;
}

std::string UnguardedCell(std::string_view cell) {
  // The test looks at the text behind the first apostrophe: "'=1" becomes "=1", while "'Hallo" and
  // a lone "'" stay.
  if (!cell.empty() && cell.front() == kGuard && NeedsFormulaGuard(cell.substr(1))) {
    return std::string(cell.substr(1));
  }
  return std::string(cell);
}

}  // namespace kavelo
