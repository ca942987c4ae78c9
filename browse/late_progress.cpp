#include "browse/late_progress.h"

#include <algorithm>

#include "engine/progress_window.h"
#include "store/catalogue_progress.h"

namespace kavelo {

LateProgress::LateProgress(std::string title, int64_t totalSteps)
    : title_(std::move(title)),
      total_(std::max<int64_t>(totalSteps, 1)),
      start_(std::chrono::steady_clock::now()) {}

LateProgress::~LateProgress() {
  if (shown_) ProgressEnd();
}

void LateProgress::Step() {
  ++done_;
  if (shown_) {
    ProgressStep();
    return;
  }
  if (std::chrono::steady_clock::now() - start_ < kLateProgressDelay) return;
  shown_ = true;
  WithCatalogueScale(title_);
  ProgressStartSteps(total_);
  for (int64_t i = 0; i < done_; ++i) ProgressStep();
}

}  // namespace kavelo
