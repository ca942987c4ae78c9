#pragma once
// The index build operations the program calls, under the engine's names. Each acts on the
// current work area; failures go through the engine's error path (RaiseEngineError).

#include <string>
#include <vector>

#include "engine/index_hooks.h"

namespace kavelo {

// Index_On (MakeIndex): builds the IND file named by nameText (words SOUNDEX and DESCENDING
// set the options, NOCACHE has no effect) from the current area's table with keyFunction,
// and closes it; it does not open it. Errors: 220 for an empty name or a missing key
// function, 215 without a table, 214 when the file is open as an index in any work area, and
// the build's own errors.
void Index_On(const KeyFunction& keyFunction, const std::string& nameText);

// One file of Index_On_Many.
struct IndexOnFile {
  KeyFunction keyFunction;
  std::string nameText;
};

// Index_On for each of files, in their order, with the same checks and errors; the files are
// built side by side where the engine can (BuildIndexFiles). As one Index_On after the other,
// a failure leaves the files before it built and those after it untouched.
void Index_On_Many(const std::vector<IndexOnFile>& files);

// Closes every index of the current work area, builds the file with Index_On and opens it
// with Set_Index_To as the controlling index (slot 1).
void IndexOnSingle(const KeyFunction& keyFunction, const std::string& nameText);

// Rebuilds every open index of the current work area; slots, options and the controlling
// order stay as they were. 215 without a table, 221 without an index.
void REINDEX();

}  // namespace kavelo
