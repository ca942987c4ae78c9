#pragma once
// The order of a printed CD list: the dialog "Listen-Sort".

#include <cstdint>

namespace kavelo {

inline constexpr uint16_t kSortByNumber = 0;
inline constexpr uint16_t kSortByTitle = 1;
inline constexpr uint16_t kSortByPerformer = 2;

// Asks for the order; returns kSortByNumber, kSortByTitle or kSortByPerformer, or 11 (the
// cancel command) when the dialog was cancelled.
uint16_t AskListSort();

}  // namespace kavelo
