#pragma once
// The index build's engine errors, each raised through RaiseEngineError with its code
// (error_codes.h) and text; name is the index file's full name.

#include <string>

namespace kavelo {

// 216: the key function returned a key of another length than the first one (or longer than
// an IND key may be).
[[noreturn]] void RaiseKeyLengthError();
// 217: the sort memory cannot hold the pairs it needs at least.
[[noreturn]] void RaiseSortMemoryError();
// 217: no memory for the build of the index file name.
[[noreturn]] void RaiseBuildMemoryError(const std::string& name);
// An index file operation failed with the operating system's error number error (reported
// as the DOS I/O result).
[[noreturn]] void RaiseIndexCreateError(const std::string& name, int error);
[[noreturn]] void RaiseIndexWriteError(const std::string& name, int error);
// 254: the work file could not be created, written or read; what is the failure's own text.
enum class SortFailure { kCreate, kWrite, kRead };
[[noreturn]] void RaiseSortError(SortFailure what, const std::string& name);

}  // namespace kavelo
