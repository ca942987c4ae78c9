#pragma once
// The German text (code page 437) of an operating system error, for the messages that name
// why a file could not be read or written: what happened and what to do. The common errors
// (not found, access denied, disk full, read-only file system, I/O error and a few more)
// have their own text; any other is named by its number.

#include <string>

namespace kavelo {

// The text for errnoValue; "" for 0 (no error known).
std::string SystemErrorText(int errnoValue);

}  // namespace kavelo
