#include "engine/upkeep_marker.h"

#include <cerrno>
#include <memory>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

std::string UpkeepMarkerName(const std::string& tablePath) {
  return tablePath + kUpkeepMarkerSuffix;
}

// The marker is not synced: a kill leaves it in the page cache, and after a power cut the
// first sync of the change (the record's) commits the file system's journal with it.
UpkeepMarker::UpkeepMarker(const std::string& tablePath, bool active, std::string tag)
    : name_(UpkeepMarkerName(tablePath)), tag_(std::move(tag)), active_(active) {
  if (!active_) return;
  // The marker says its message by its name alone; nothing is ever written into it, so a
  // marker that is there already (a file, or a link, which is not followed) stays as it is:
  // removing it first would leave a moment without the marker.
  int error = 0;
  if (!Files().Open(name_, OpenMode::kCreateNew, &error) && error != EEXIST) {
    RaiseIoError(error, IoStep::kOpen,
                 "Fehler beim Erstellen der Datei "_cp + name_ + " [" + tag_ + "]");
  }
}

void UpkeepMarker::Done() {
  if (!active_) return;
  active_ = false;
  int error = 0;
  if (!Files().Remove(name_, &error)) {
    RaiseIoError(error, IoStep::kWrite,
                 "Fehler beim Löschen der Datei "_cp + name_ + " [" + tag_ + "]");
  }
}

}  // namespace kavelo
