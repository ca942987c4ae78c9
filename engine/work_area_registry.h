#pragma once
// The work areas 1 to kMaxAreas as the index component reaches them: the table of each area
// (null while none is open), its index slots, and which area is current. The table side
// registers a table when it is opened and unregisters it when closed.

#include <memory>

#include "engine/index_hooks.h"

namespace kavelo {

inline constexpr int kMaxAreas = 32;

// The table open in area (1..kMaxAreas), or null.
IndexHost* AreaHost(int area);
void RegisterAreaHost(int area, IndexHost* host);

// The index slots of area; empty until the index component creates them.
std::unique_ptr<IndexHooks>& AreaIndexes(int area);

int CurrentArea();
void SetCurrentArea(int area);

}  // namespace kavelo
