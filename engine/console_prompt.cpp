/*
 * Borrows the console's bottom row for a question or a progress text and puts the old cells back
 * afterwards. The saved cells live in the engine's global state, and an empty vector means that
 * nothing is being shown. The public functions test HasConsole() before they touch the console.
 */
#include "engine/console_prompt.h"

#include <vector>

#include "engine/engine_settings.h"
#include "engine/engine_state.h"
#include "platform/console.h"
#include "platform/input_event.h"

namespace kavelo {

namespace {

constexpr uint8_t kPromptAttr = 0x0E;  // yellow on black

// Row contents under the prompt, kept while a prompt or progress text is shown.
std::vector<Cell>& SavedRow() {
  return EngineGlobals().promptSavedRow;
}

int BottomRow() {
  return TheConsole().Height() - 1;
}

void ShowOnBottomRow(const std::string& text) {
  Console& c = TheConsole();
  int y = BottomRow();
  // Saved only for the first text, so that a second one shown over it does not replace the
  // original row.
  if (SavedRow().empty()) {
    for (int x = 0; x < c.Width(); ++x) SavedRow().push_back(c.CellAt(x, y));
  }
  std::vector<Cell> cells(static_cast<std::size_t>(c.Width()), Cell{' ', kPromptAttr});
  for (std::size_t i = 0; i < text.size() && i < cells.size(); ++i) {
    cells[i].ch = static_cast<uint8_t>(text[i]);
  }
  c.Write(0, y, cells.data(), static_cast<int>(cells.size()));
  c.Flush();
}

void RestoreBottomRow() {
  if (SavedRow().empty()) return;
  Console& c = TheConsole();
  c.Write(0, BottomRow(), SavedRow().data(), static_cast<int>(SavedRow().size()));
  c.Flush();
  SavedRow().clear();
}

}  // namespace

bool AskYesNo(const std::string& question) {
  if (!HasConsole()) return false;
  ShowOnBottomRow(question);
  bool yes = false;
  InputEvent event;
  while (TheConsole().WaitEvent(event, -1)) {
    if (event.kind != InputKind::kKeyDown) continue;
    char ch = static_cast<char>(event.keyCode & 0xFF);
    if (ch == 'j' || ch == 'J') {
      yes = true;
      break;
    }
    if (ch == 'n' || ch == 'N' || event.keyCode == kb::kEsc) break;
  }
  // A progress text that stood here goes too, since both share one saved row; the next progress
  // call saves and draws again.
  RestoreBottomRow();
  return yes;
}

void ShowProgressText(const std::string& text) {
  if (!HasConsole() || !Settings().consoleProgress) return;
  if (text.empty()) {
    RestoreBottomRow();
  } else {
    ShowOnBottomRow(text);
  }
}

bool EscPending() {
  if (!HasConsole()) return false;
  InputEvent event;
  // Events read here are used up, so keys typed ahead of the Esc are lost to later readers.
  while (TheConsole().WaitEvent(event, 0)) {
    if (event.kind == InputKind::kKeyDown && event.keyCode == kb::kEsc) return true;
  }
  return false;
}

}  // namespace kavelo
