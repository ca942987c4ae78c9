/*
 * Filters keys before the input line sees them: a refused key is cleared, so the base class never
 * inserts it.
 */
#include "record/number_input_line.h"

#include "platform/console.h"

namespace kavelo {

namespace {

constexpr int kToneHz = 1000;
constexpr int kToneMs = 100;
constexpr uint8_t kFirstPrintable = 32;
constexpr std::string_view kCountCharacters = ",-.0123456789";

}  // namespace

void RefusalTone() {
  // Without a console the key is still refused, only silently.
  if (HasConsole()) TheConsole().Sound(kToneHz, kToneMs);
}

bool RefuseKey(const TEvent& event, std::string_view allowed) {
  if (event.what != evKeyDown) return false;
  const uint8_t c = event.keyDown.CharCode();
  // Cursor keys carry character 0 and so pass the first test; "5" passes the second, while "a"
  // (97) fails both and is refused.
  if (c < kFirstPrintable || allowed.find(static_cast<char>(c)) != std::string_view::npos) {
    return false;
  }
  RefusalTone();
  return true;
}

void TNumberInputLine::HandleEvent(TEvent& event) {
  if (RefuseKey(event, kCountCharacters)) {
    ClearEvent(event);
    return;
  }
  TInputLine::HandleEvent(event);
}

}  // namespace kavelo
