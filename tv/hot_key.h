#pragma once
// Hot keys of controls: the letter between tildes of a control's text chooses the control
// with Alt held, and without Alt when the focused control left the key alone (the owner's
// post-process phase) or the control itself has the focus.

#include <string_view>

#include "tv/event.h"

namespace kavelo {

// True when event is a key press of text's hot letter: with Alt always, the plain letter
// only when plainLetter is true. A text without a hot letter has no hot key.
bool IsHotKey(const TEvent& event, std::string_view text, bool plainLetter);

}  // namespace kavelo
