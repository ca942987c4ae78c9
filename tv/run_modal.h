#pragma once
// RunModal: the one way a modal view is run. It takes the view, places it, runs it inside its
// owner until a command ends it, lets the caller read the view's controls, and destroys it.

#include <cstdint>
#include <functional>
#include <memory>

#include "tv/group.h"

namespace kavelo {

// Where RunModal puts the view inside its owner.
enum class Placement : uint8_t {
  kAsGiven,        // its bounds as they are
  kCentredAcross,  // centred horizontally, its top row as given
  kCentred,        // centred both ways
};

// What the caller reads from the view before it is destroyed: called with the view and the
// command that ended its run.
using ReadBack = std::function<void(TView& view, uint16_t command)>;

// Runs view modally inside owner (the desktop when owner is nullptr), placed as asked, and
// returns the command that ended the run. readBack, when given, sees the view after the run
// and before the view is destroyed. Without an owner (no desktop) the view is destroyed
// unrun, readBack is not called, and the result is cmCancel.
uint16_t RunModal(std::unique_ptr<TView> view, Placement placement, const ReadBack& readBack = {},
                  TGroup* owner = nullptr);

}  // namespace kavelo
