#pragma once
// A benchmark's step run in a child process of its own, so that its peak resident memory is
// its own: the wall time and the peak (ru_maxrss from wait4), and the best of several rounds.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/engine_error.h"

namespace kavelo::bench {

struct Outcome {
  double ms = 1e30;
  double peakMb = 0;
};

// Runs work in a child process in folder; its wall time and peak resident memory. An engine
// error in the child, or a child that fails, ends the benchmark (named by name).
inline Outcome InChild(const char* name, const std::filesystem::path& folder,
                       const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child < 0) std::exit(1);
  if (child == 0) {
    std::filesystem::current_path(folder);
    try {
      work();
    } catch (const EngineError& e) {
      std::fprintf(stderr, "engine error %d: %s\n", e.Code(), e.Text().c_str());
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: a measured process failed\n", name);
    std::exit(1);
  }
  return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The best time and the highest peak of the rounds so far.
inline void Keep(Outcome& best, const Outcome& round) {
  best.ms = std::min(best.ms, round.ms);
  best.peakMb = std::max(best.peakMb, round.peakMb);
}

}  // namespace kavelo::bench
