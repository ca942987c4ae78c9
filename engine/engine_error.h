#pragma once
// The one path of every engine error: a number and a text (ending with the operation's name
// in brackets, e.g. " [GO]"). RaiseEngineError throws EngineError; the program's handler
// catches it at the top, shows the engine's error screen, waits for a key and ends with the
// number as exit code through the exit chain. Tests catch the same value and assert on it.

#include <exception>
#include <string>

#include "engine/error_codes.h"

namespace kavelo {

class EngineError : public std::exception {
 public:
  EngineError(int code, std::string text, int systemError = 0)
      : code_(code), text_(std::move(text)), systemError_(systemError) {}
  int Code() const { return code_; }
  // The operating system's error number behind an I/O error (0 when there is none).
  int SystemError() const { return systemError_; }
  // Code page 437 text, "\r\n" breaking lines.
  const std::string& Text() const { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int code_;
  std::string text_;
  int systemError_;
};

[[noreturn]] void RaiseEngineError(int code, std::string text);

// The engine error of a file operation that failed in step with errnoValue: its DOS result
// (DosErrorCode) and text with the German system reason (SystemErrorText) put before the
// operation's bracketed name, e.g. "Fehler beim Schreiben der Datei CD1.DBF: der Datenträger
// ist voll; ... [APPEND]".
[[noreturn]] void RaiseIoError(int errnoValue, IoStep step, std::string text);

}  // namespace kavelo
