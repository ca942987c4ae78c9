#include "engine/open_index_files.h"

#include <map>

namespace kavelo {

namespace {
std::map<std::string, int>& OpenFiles() {
  static std::map<std::string, int> files;
  return files;
}
}  // namespace

void NoteIndexOpened(const std::string& fullPath, int area) {
  OpenFiles()[fullPath] = area;
}

void NoteIndexClosed(const std::string& fullPath) {
  OpenFiles().erase(fullPath);
}

int AreaHoldingIndex(const std::string& fullPath) {
  auto it = OpenFiles().find(fullPath);
  return it == OpenFiles().end() ? 0 : it->second;
}

}  // namespace kavelo
