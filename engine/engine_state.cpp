#include "engine/engine_state.h"

#include "engine/work_area.h"
#include "platform/program_state.h"

namespace kavelo {

namespace {

EngineState gEngine;
// The index slots go before the tables they index, as at the end of the program, and both
// before the block pools that hold their blocks.
const StateRegistration kRegistered([] {
  for (std::unique_ptr<IndexHooks>& slots : gEngine.indexes) slots.reset();
  for (std::unique_ptr<WorkArea>& area : gEngine.areas) area.reset();
  gEngine = EngineState{};
});

}  // namespace

EngineState& EngineGlobals() {
  return gEngine;
}

IndexProcessState& IndexProcess() {
  return gEngine.indexProcess;
}

}  // namespace kavelo
