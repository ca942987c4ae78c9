#include "engine/error_screen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

constexpr uint8_t kYellowOnBlack = 0x0E;
constexpr int kRuleWidth = 80;

// The text's lines: broken at "\r\n", "\n\r", "\r" or "\n", and where a line is wider than
// width. A carriage return and a line feed next to each other, in either order, make one
// break, as on the console the engine's texts were written for.
std::vector<std::string> Lines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto push = [&] {
    lines.push_back(line);
    line.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) {
        ++i;
      }
      push();
      continue;
    }
    line += c;
    if (static_cast<int>(line.size()) == width) push();
  }
  if (!line.empty() || lines.empty()) push();
  return lines;
}

}  // namespace

int ReportEngineError(const EngineError& error) {
  if (!HasConsole()) return error.Code();
  Console& console = TheConsole();
  const int width = console.Width();
  char number[16];
  std::snprintf(number, sizeof number, "%3d", error.Code());

  std::vector<std::string> rows = {
      "Programmhalt.", "Fehler Nr. " + std::string(number) + " (" + ErrorName(error.Code()) + ")"};
  for (std::string& line : Lines(error.Text(), width)) rows.push_back(std::move(line));
  rows.emplace_back("Weiter: Taste drücken."_cp);
  rows.emplace_back(kRuleWidth, '-');

  Bell();
  for (int y = 0; y < static_cast<int>(rows.size()) && y < console.Height(); ++y) {
    std::vector<Cell> cells(static_cast<std::size_t>(width), Cell{' ', kYellowOnBlack});
    for (std::size_t x = 0; x < rows[y].size() && x < cells.size(); ++x) {
      cells[x].ch = static_cast<uint8_t>(rows[y][x]);
    }
    console.Write(0, y, cells.data(), width);
  }
  console.SetCursor(0, std::min(static_cast<int>(rows.size()), console.Height() - 1));
  console.Flush();

  InputEvent event;
  while (console.WaitEvent(event, -1)) {
    if (event.kind == InputKind::kKeyDown) break;
  }
  return error.Code();
}

}  // namespace kavelo
