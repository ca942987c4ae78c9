#pragma once
// The engine's error report, the one place an engine error is shown. The program's handler
// calls it when it catches an EngineError and then ends through the exit chain with the code
// returned.

#include "engine/engine_error.h"

namespace kavelo {

// Sounds the bell, clears a window at the top of the console (yellow on black) and writes,
// one per row:
//   Programmhalt.
//   Fehler Nr. NNN (name of the error)      the number in 3 columns
//   the error's text                         broken at "\r\n" and at the screen width
//   Weiter: Taste drücken.
//   80 times "-"
// then waits for a key. Returns the exit code: the error's number.
int ReportEngineError(const EngineError& error);

}  // namespace kavelo
