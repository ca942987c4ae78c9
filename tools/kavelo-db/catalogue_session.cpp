#include <cstdio>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

void Say(const std::string& cp437Line) {
  std::printf("%s\n", Cp437ToUtf8(cp437Line).c_str());
}

void Complain(const std::string& cp437Line) {
  std::fprintf(stderr, "%s\n", Cp437ToUtf8(cp437Line).c_str());
}

std::string EngineErrorLine(const EngineError& error) {
  std::string line = "kavelo-db: Fehler " + std::to_string(error.Code()) + ": ";
  const std::string& text = error.Text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
  }
  return line;
}

void CloseAfterError() {
  try {
    CloseAllAreas();
  } catch (const EngineError&) {
  }
}

void OpenCatalogue() {
  EngineDefaults();
  OpenCdTable();
  OpenSongTable();
  OpenGadTable();
  Select(kCdArea);
}

}  // namespace kavelo
