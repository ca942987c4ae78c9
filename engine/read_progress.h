#pragma once
// The progress callback of the table side: a procedure the program may install (its progress
// window does so while an index is built). The table side calls it whenever it reads a
// record into a record buffer.

#include <functional>

namespace kavelo {

using ReadProgressCallback = std::function<void()>;

// Installs callback (an empty one removes it).
void SetReadProgress(ReadProgressCallback callback);
const ReadProgressCallback& InstalledReadProgress();
// Calls the installed callback, if any.
void NoteRecordRead();

}  // namespace kavelo
