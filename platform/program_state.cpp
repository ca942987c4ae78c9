#include "platform/program_state.h"

#include <vector>

namespace kavelo {

namespace {

// Filled during static initialisation, before main; read only afterwards.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

StateRegistration::StateRegistration(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ResetProgramState() {
  for (auto it = Resets().rbegin(); it != Resets().rend(); ++it) (*it)();
}

}  // namespace kavelo
