/*
 * Maps each open index file's path to its area; paths match byte for byte, so open, close and
 * query must spell them alike.
 */
#include "engine/open_index_files.h"

#include "engine/engine_state.h"

namespace kavelo {

namespace {
std::map<std::string, int>& OpenFiles() {
  return EngineGlobals().openIndexFiles;
}
}  // namespace

void NoteIndexOpened(const std::string& fullPath, int area) {
  // A path noted again keeps only the later area.
  OpenFiles()[fullPath] = area;
}

void NoteIndexClosed(const std::string& fullPath) {
  OpenFiles().erase(fullPath);
}

int AreaHoldingIndex(const std::string& fullPath) {
  auto it = OpenFiles().find(fullPath);
  // 0 means not open, so areas must be noted with nonzero numbers.
  return it == OpenFiles().end() ? 0 : it->second;
}

}  // namespace kavelo
