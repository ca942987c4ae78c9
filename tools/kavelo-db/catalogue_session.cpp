#include <cstdio>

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

void OpenCatalogue() {
  EngineDefaults();
  OpenCdTable();
  OpenSongTable();
  OpenGadTable();
  Select(kCdArea);
}

}  // namespace kavelo
