#pragma once
// The index operations the program calls, under the engine's names. Each acts on the current
// work area; failures go through the engine's error path (RaiseEngineError).

#include <string>

#include "engine/index_hooks.h"

namespace kavelo {

// Opens the IND file of nameText ("CDNR NOCACHE"; words NOCACHE, SOUNDEX, DESCENDING) into
// slot 1..16 with keyFunction; an empty name only empties the slot. With slot 1 the table
// goes to the first visible record in key order.
void Set_Index_To(const KeyFunction& keyFunction, const std::string& nameText, int slot);
// Makes the index opened as slot n the controlling one; the table stays on its record.
void SET_ORDER_TO(int n);
// The opening slot number of the controlling index; 0 when the work area has none.
int CurrentOrder();
// Positions the table on the first visible record whose controlling key begins with text,
// else on its end position (RecCount + 1); IndexFound() tells which.
void FIND(const std::string& text);
// True after a FIND that found a visible record; kept until the next FIND.
bool IndexFound();

}  // namespace kavelo
