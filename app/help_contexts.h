#pragma once
// The help contexts of the menus and their entries. The focused view's context selects the
// status line's keys and hint and the topic of the context help; 0 is the desktop.

#include <cstdint>

namespace kavelo {

inline constexpr uint16_t hcDesktop = 0;

inline constexpr uint16_t hcEditMenu = 1100;
inline constexpr uint16_t hcEditCd = 1101;
inline constexpr uint16_t hcNewCd = 1102;
inline constexpr uint16_t hcCdTable = 1103;
inline constexpr uint16_t hcShowSongs = 1104;
inline constexpr uint16_t hcDeleteCd = 1105;
inline constexpr uint16_t hcReorganise = 1106;
inline constexpr uint16_t hcColours = 1107;
inline constexpr uint16_t hcQuit = 1108;
inline constexpr uint16_t hcReadCd = 1109;

inline constexpr uint16_t hcSearchMenu = 1200;
inline constexpr uint16_t hcFindCd = 1201;
inline constexpr uint16_t hcFindSong = 1202;
inline constexpr uint16_t hcFindPerformer = 1203;
inline constexpr uint16_t hcFindNextPerformer = 1204;
inline constexpr uint16_t hcFilterOn = 1205;
inline constexpr uint16_t hcFilterOff = 1206;
inline constexpr uint16_t hcFindInTitles = 1207;
inline constexpr uint16_t hcDoubleCds = 1208;

inline constexpr uint16_t hcOutputMenu = 1300;
inline constexpr uint16_t hcPrintCdList = 1301;
inline constexpr uint16_t hcPrintSongList = 1302;
inline constexpr uint16_t hcPrintPerformerList = 1303;
inline constexpr uint16_t hcPrinterSetup = 1304;
inline constexpr uint16_t hcStatistics = 1305;

// The contexts of the status line's second definition (only the quit key).
inline constexpr uint16_t kFirstMenuContext = hcEditMenu;
inline constexpr uint16_t kLastMenuContext = hcStatistics;

// The contexts of the program's own dialogs and list windows (browse/list_help_contexts.h,
// record/record_help_contexts.h, print/print_help_contexts.h): the status line's third
// definition, "F1 Hilfe" and "Esc Abbruch".
inline constexpr uint16_t kFirstDialogContext = 1401;
inline constexpr uint16_t kLastDialogContext = 1411;

}  // namespace kavelo
