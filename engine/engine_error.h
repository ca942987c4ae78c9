#pragma once
// The one path of every engine error: a number and a text (ending with the operation's name
// in brackets, e.g. " [GO]"). RaiseEngineError throws EngineError; the program's handler
// catches it at the top, shows the engine's error screen, waits for a key and ends with the
// number as exit code through the exit chain. Tests catch the same value and assert on it.

#include <exception>
#include <string>

namespace kavelo {

class EngineError : public std::exception {
 public:
  EngineError(int code, std::string text) : code_(code), text_(std::move(text)) {}
  int Code() const { return code_; }
  // Code page 437 text, "\r\n" breaking lines.
  const std::string& Text() const { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int code_;
  std::string text_;
};

[[noreturn]] void RaiseEngineError(int code, std::string text);

}  // namespace kavelo
