#pragma once
// The progress window of a pass over the catalogue that is quick on most catalogues: it
// appears only when the pass has run kLateProgressDelay, then shows how far it is.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kavelo {

inline constexpr std::chrono::milliseconds kLateProgressDelay{500};

class LateProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // A pass of totalSteps steps under title (code page 437), timed by now (a test's clock).
  LateProgress(std::string title, int64_t totalSteps, Clock now = std::chrono::steady_clock::now);
  ~LateProgress();
  LateProgress(const LateProgress&) = delete;
  LateProgress& operator=(const LateProgress&) = delete;

  // One step done; the window appears once the delay has passed.
  void Step();
  bool Shown() const { return shown_; }

 private:
  std::string title_;
  int64_t total_;
  int64_t done_ = 0;
  bool shown_ = false;
  Clock now_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace kavelo
