#pragma once
// The index build operations the program calls, under the engine's names. Each acts on the
// current work area; failures go through the engine's error path (RaiseEngineError).

#include <string>

#include "engine/index_hooks.h"

namespace kavelo {

// Index_On (MakeIndex): builds the IND file named by nameText (words SOUNDEX and DESCENDING
// set the options, NOCACHE has no effect) from the current area's table with keyFunction,
// and closes it; it does not open it. Errors: 220 for an empty name or a missing key
// function, 215 without a table, 214 when the file is open as an index in any work area, and
// the build's own errors.
void Index_On(const KeyFunction& keyFunction, const std::string& nameText);

// Closes every index of the current work area, builds the file with Index_On and opens it
// with Set_Index_To as the controlling index (slot 1).
void IndexOnSingle(const KeyFunction& keyFunction, const std::string& nameText);

// Rebuilds every open index of the current work area; slots, options and the controlling
// order stay as they were. 215 without a table, 221 without an index.
void REINDEX();

}  // namespace kavelo
