/*
 * Turns a placement into option bits, adds them to the view's own and has the owner's ExecView run
 * it.
 */
#include "tv/run_modal.h"

#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

uint16_t PlacementOptions(Placement placement) {
  switch (placement) {
    case Placement::kCentredAcross:
      return ofCenterX;
    case Placement::kCentred:
      return ofCentered;
    case Placement::kAsGiven:
      break;
  }
  return 0;
}

}  // namespace

uint16_t RunModal(std::unique_ptr<TView> view, Placement placement, const ReadBack& readBack,
                  TGroup* owner) {
  if (owner == nullptr) owner = TProgram::deskTop;
  if (owner == nullptr || view == nullptr) return cmCancel;
  view->options |= PlacementOptions(placement);
  const uint16_t command = owner->ExecView(view.get());
  // The unique_ptr still holds the view here, so readBack gets a live object, but must not keep
  // the reference after it returns.
  if (readBack) readBack(*view, command);
  return command;
}

}  // namespace kavelo
