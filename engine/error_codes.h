#pragma once
// The engine's error numbers and their names as the error screen shows them, and the mapping
// of an operating system error to the DOS I/O result the engine reports for a file
// operation.

#include <string>

namespace kavelo {

// DOS I/O results.
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrDiskRead = 100;
inline constexpr int kErrDiskWrite = 101;

// Table side of the engine.
inline constexpr int kErrBufferSize = 201;    // buffer size differs from the record mapping
inline constexpr int kErrBadTable = 202;      // header or field list damaged, table truncated
inline constexpr int kErrRecordNumber = 203;  // record number outside 1..RecCount
inline constexpr int kErrAreaNumber = 204;    // work area outside 1..kMaxAreas
inline constexpr int kErrTableInUse = 205;    // a copy would overwrite an open table

// Index side of the engine.
inline constexpr int kErrKeyNotInIndex = 212;
inline constexpr int kErrIndexInUse = 214;
inline constexpr int kErrNoTable = 215;
inline constexpr int kErrKeyLength = 216;
inline constexpr int kErrNoMemory = 217;
inline constexpr int kErrBadArgument = 220;
inline constexpr int kErrIndexNotOpen = 221;
inline constexpr int kErrBadIndex = 222;
inline constexpr int kErrIndexVersion = 223;
inline constexpr int kErrInternal = 254;

// The error's name (code page 437), shown in parentheses after its number.
std::string ErrorName(int code);

enum class IoStep { kOpen, kRead, kWrite };

// The DOS I/O result for an errno value met in step (0 for none is mapped to the step's
// generic result).
int DosErrorCode(int errnoValue, IoStep step);

}  // namespace kavelo
