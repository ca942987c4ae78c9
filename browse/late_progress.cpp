/*
 * Counts steps silently until the delay has passed, then opens the progress window and brings it
 * up to date.
 */
#include "browse/late_progress.h"

#include <algorithm>

#include "engine/progress_window.h"
#include "store/catalogue_progress.h"

namespace kavelo {

// A total below 1 becomes 1. start_ is read through now_, so now_ must stay declared before it.
LateProgress::LateProgress(std::string title, int64_t totalSteps, Clock now)
    : title_(std::move(title)),
      total_(std::max<int64_t>(totalSteps, 1)),
      now_(std::move(now)),
      start_(now_()) {}

// A pass that ended within the delay opened no window, so there is none to end.
LateProgress::~LateProgress() {
  if (shown_) ProgressEnd();
}

void LateProgress::Step() {
  ++done_;
  if (shown_) {
    ProgressStep();
    return;
  }
  if (now_() - start_ < kLateProgressDelay) return;
  shown_ = true;
  WithCatalogueScale(title_);
  ProgressStartSteps(total_);
  // Replays the steps counted so far, this one included: if the window opens on step 40, it starts
  // at 40.
  for (int64_t i = 0; i < done_; ++i) ProgressStep();
}

}  // namespace kavelo
