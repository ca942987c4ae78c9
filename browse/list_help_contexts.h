#pragma once
// The help contexts of the dialogs that the list, search, delete, filter and colour commands
// open,
// so that F1 inside one of them shows its topic.

#include <cstdint>

namespace kavelo {

inline constexpr uint16_t hcOverviewList = 1401;
inline constexpr uint16_t hcSongList = 1402;
inline constexpr uint16_t hcPerformerQuery = 1403;
inline constexpr uint16_t hcFindCdTitle = 1404;
inline constexpr uint16_t hcFindSongTitle = 1405;
inline constexpr uint16_t hcArtFilter = 1406;
// These show the topics of their menu entries.
inline constexpr uint16_t hcTitleMatchList = 1207;
inline constexpr uint16_t hcDoubleCdList = 1208;
inline constexpr uint16_t hcStatisticsWindow = 1305;
// The colour choice shows the topic of its menu entry.
inline constexpr uint16_t hcColourChoice = 1107;

}  // namespace kavelo
