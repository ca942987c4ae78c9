#pragma once
// TNumberInputLine: the input line of the song count. A key whose character is not a control
// code (0 to 31), ",", "-", "." or a digit sounds 1000 Hz for 100 ms and is discarded; keys
// without a character (cursor keys and the like) and every other event get the input line's
// own handling.

#include <string_view>

#include "tv/input_line.h"

namespace kavelo {

// The refusal tone of the entry dialogs.
void RefusalTone();

// True (after the refusal tone) when event is a key whose character is printable and not in
// allowed; the caller clears the event then.
bool RefuseKey(const TEvent& event, std::string_view allowed);

class TNumberInputLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  void HandleEvent(TEvent& event) override;
};

}  // namespace kavelo
