#include "engine/read_progress.h"

namespace kavelo {

namespace {

ReadProgressCallback& Installed() {
  static ReadProgressCallback callback;
  return callback;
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
