#pragma once
// Files of tables: creating a table from a field list, copying the visible records of the
// current area into a new table, and erasing, renaming and testing files. Names given to
// CreateTable and CopyTo get the extension DBF when they have none; the others are file names
// as they stand.

#include <string>
#include <vector>

#include "engine/dbf_format.h"

namespace kavelo {

// Creates (or replaces) the table name with fields and no records.
void CreateTable(const std::string& name, const std::vector<DbfField>& fields);

// Writes a new table name of the current area's structure holding its visible records from
// the first in the current order (index order with a controlling index), replacing a file of
// that name; with the engine's questions on, only after the user agreed. The area is left at
// its end position. A name that is the table of an open area is the engine error
// kErrTableInUse.
void CopyTo(const std::string& name);

// Removes the file name; a missing file is no error. Other failures are engine errors.
void EraseFile(const std::string& name);
// Gives the file from the name to; it fails (engine error "Fehler beim Umbenennen von " from
// " in " to) when from is missing or to exists already.
void RenameFile(const std::string& from, const std::string& to);
// Gives the file from the name to in one step, replacing a file of that name: at every moment
// one of the two complete files is found under to. The file is flushed to the device first
// and given the permission bits, owner and group of the file it replaces (FileSystem::
// KeepAttributes), and the folder is flushed after the rename. Failures are the engine error of
// RenameFile.
void ReplaceFile(const std::string& from, const std::string& to);
// The suffix of the file a replacement is written to beside its name before ReplaceFile.
inline constexpr char kReplaceSuffix[] = ".$$$";
bool FileExists(const std::string& name);

}  // namespace kavelo
