/*
 * Decides whether a key press means a text's hot letter; an Alt letter settles the answer by
 * itself, so plainLetter counts only for other keys.
 */
#include "tv/hot_key.h"

#include "platform/input_event.h"
#include "tv/menu.h"

namespace kavelo {

bool IsHotKey(const TEvent& event, std::string_view text, bool plainLetter) {
  if (event.what != evKeyDown) return false;
  const uint8_t hot = HotLetter(text);
  if (hot == 0) return false;
  const char altLetter = kb::LetterOfAltCode(event.keyDown.keyCode);
  if (altLetter != 0) return SameLetter(hot, static_cast<uint8_t>(altLetter));
  return plainLetter && SameLetter(hot, event.keyDown.CharCode());
}

}  // namespace kavelo
