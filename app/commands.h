#pragma once
// The command codes of the catalogue. Quit (cmQuit 1), menu (cmMenu 3) and help (cmHelp 9)
// are the window system's own codes; cmScrollClick (54, the window system's
// scroll-bar-clicked code) is the navigation command the record window queues. The
// program's own commands are 101 to 125; while the entry dialog is shown, 100 to 125 are disabled.
// The commands of the record window's buttons are in record/record_commands.h; what every
// command does is written in command_table.h.

#include <cstdint>

#include "record/record_commands.h"
#include "tv/commands.h"

namespace kavelo {

inline constexpr uint16_t cmFilterOn = 101;
inline constexpr uint16_t cmAbout = 102;
inline constexpr uint16_t cmFilterOff = 103;
inline constexpr uint16_t cmFindCd = 108;
inline constexpr uint16_t cmFindSong = 109;
inline constexpr uint16_t cmFindPerformer = 110;
inline constexpr uint16_t cmFindNextPerformer = 111;
inline constexpr uint16_t cmDeleteCd = 113;
inline constexpr uint16_t cmCdTable = 114;
inline constexpr uint16_t cmReorganise = 115;
inline constexpr uint16_t cmFindInTitles = 116;
inline constexpr uint16_t cmDoubleCds = 117;
inline constexpr uint16_t cmStatistics = 118;
inline constexpr uint16_t cmPrintCdList = 120;
inline constexpr uint16_t cmPrintSongList = 121;
inline constexpr uint16_t cmPrintPerformerList = 122;
inline constexpr uint16_t cmPrinterSetup = 123;
inline constexpr uint16_t cmColours = 124;
inline constexpr uint16_t cmReadCd = 125;

// The range of the program's own commands that the entry dialog disables.
inline constexpr uint16_t kFirstCatalogCommand = 100;
inline constexpr uint16_t kLastCatalogCommand = 125;

}  // namespace kavelo
