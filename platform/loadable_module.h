#pragma once
// Shared modules loaded while the program runs (dlopen), for code that only some features
// need: the program does not pay for their libraries at every start.

#include <string>

namespace kavelo {

// Loads the shared module at path with every symbol bound at once (a library it needs that is
// missing fails here, not at a later call) and returns the address of its symbol; null with
// the system's reason (dlerror, English) in *why. A module once loaded stays loaded for the
// rest of the run.
void* LoadedModuleSymbol(const std::string& path, const char* symbol, std::string* why);

}  // namespace kavelo
