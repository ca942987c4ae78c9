/*
 * Keeps one progress callback in the engine's globals; setting another replaces it, and a record
 * read without one does nothing.
 */
#include "engine/read_progress.h"

#include "engine/engine_state.h"

namespace kavelo {

namespace {

ReadProgressCallback& Installed() {
  return EngineGlobals().readProgress;
}

}  // namespace

void SetReadProgress(ReadProgressCallback callback) {
  Installed() = std::move(callback);
}

const ReadProgressCallback& InstalledReadProgress() {
  return Installed();
}

void NoteRecordRead() {
  if (Installed()) Installed()();
}

}  // namespace kavelo
