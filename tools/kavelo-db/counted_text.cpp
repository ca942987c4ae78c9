/*
 * Puts German count phrases together as new strings, without shared state; CdsWithSongs joins two
 * results of Counted, so each count picks its own word form.
 */
#include "tools/kavelo-db/counted_text.h"

namespace kavelo {

std::string Counted(long count, std::string_view singular, std::string_view plural) {
  // Exactly 1 takes the singular; 0 gives "0 Befunde".
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

std::string CdsWithSongs(long cds, long songs) {
  return Counted(cds, "CD", "CDs") + " mit " + Counted(songs, "Titel", "Titeln");
}

std::string NumberRange(long first, long last) {
  if (first == last) return "Nummer " + std::to_string(first);
  return "Nummern " + std::to_string(first) + " bis " + std::to_string(last);
}

}  // namespace kavelo
