/*
 * Throws the engine's errors; for a failed file operation it first works the system's reason into
 * the text and maps errno to a DOS result.
 */
#include "engine/engine_error.h"

#include "platform/system_error_text.h"

namespace kavelo {

void RaiseEngineError(int code, std::string text) {
  throw EngineError(code, std::move(text));
}

void RaiseIoError(int errnoValue, IoStep step, std::string text) {
  const std::string reason = SystemErrorText(errnoValue);
  if (!reason.empty()) {
    // Text without a closing bracketed name gets the reason at its end.
    std::size_t at = text.size();
    if (!text.empty() && text.back() == ']') {
      const std::size_t open = text.rfind(" [");
      if (open != std::string::npos) at = open;
    }
    text.insert(at, ": " + reason);
  }
  throw EngineError(DosErrorCode(errnoValue, step), std::move(text), errnoValue);
}

}  // namespace kavelo
