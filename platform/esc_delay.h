#pragma once
// How long a lone Esc waits for the rest of a key sequence before it counts as the Esc key.
// The environment variable ESCDELAY sets it in milliseconds, as it does for ncurses programs;
// without it the default is short: a terminal, tmux and ssh send the bytes of one key together
// (in one write), so the wait only has to cover a sequence cut between two reads.

#include <cstdint>

namespace kavelo {

inline constexpr int64_t kDefaultEscDelayMs = 10;
// A larger ESCDELAY is taken as this (a wait of ten seconds is no key any more).
inline constexpr int64_t kMaxEscDelayMs = 10000;

// The delay that value (the text of ESCDELAY, null when it is unset) asks for: a decimal
// number of milliseconds, at most kMaxEscDelayMs; anything else (empty, not a number,
// negative) gives kDefaultEscDelayMs.
int64_t EscDelayOf(const char* value);

// EscDelayOf the environment's ESCDELAY.
int64_t EscDelayFromEnvironment();

}  // namespace kavelo
