#pragma once
// The reset of the program's state. Every module keeps its mutable program-wide state in one
// struct, <Module>State, reached through one accessor and defined in the module's
// <module>_state.cpp (platform, tv, engine, store, record, browse, app; print keeps none).
// That file registers how the state goes back to its start with a StateRegistration, so
// ResetProgramState() reaches every module linked into the program without this layer
// knowing the modules above it.

#include <functional>

namespace kavelo {

// Registers reset, which puts one module's state back to its value before start-up. Made
// once per module, as a namespace-scope object beside the module's state object.
class StateRegistration {
 public:
  explicit StateRegistration(std::function<void()> reset);
  StateRegistration(const StateRegistration&) = delete;
  StateRegistration& operator=(const StateRegistration&) = delete;
};

// Every registered module's state back to its start, the modules in the reverse order of
// their registration. What a state holds is dropped, not closed: a caller with tables or
// views open closes them first (CloseAllAreas, delete). Every test fixture calls this in
// SetUp and TearDown.
void ResetProgramState();

}  // namespace kavelo
