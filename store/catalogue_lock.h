#pragma once
// One program at a time works on the catalogue of a folder: the program or kavelo-db. Both
// take the folder's lock through this call and refuse with the same words.

#include <optional>
#include <string>

#include "platform/folder_lock.h"

namespace kavelo {

// Takes lock on folder (UTF-8, as the file system names it) without waiting. Empty when it
// is held now; otherwise the refusal in code page 437, without a line end: another program
// works with the catalogue there, or the folder cannot be opened, with the system's reason.
std::optional<std::string> LockCatalogue(FolderLock& lock, const std::string& folder);

}  // namespace kavelo
