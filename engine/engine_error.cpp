/*
 * Throws the engine's error value, moving the text into it.
 */
#include "engine/engine_error.h"

namespace kavelo {

void RaiseEngineError(int code, std::string text) {
  throw EngineError(code, std::move(text));
}

}  // namespace kavelo
