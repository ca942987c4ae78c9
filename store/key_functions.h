#pragma once
// The seven index key functions. Each reads the record buffer of its own work area, which the
// engine makes current before it calls the function, and returns a key of fixed length
// (code page 437): the field texts always hold their full width and folding keeps the length.
// "RecNo in w" is the record number right-aligned in w characters.

#include <string>

namespace kavelo {

inline constexpr int kCdKeyNrLength = 11;
inline constexpr int kCdKeyTitelLength = 46;
inline constexpr int kCdKeyInterLength = 36;
inline constexpr int kSongKeyNrLength = 14;
inline constexpr int kSongKeyTitelLength = 38;
inline constexpr int kSongKeyInterLength = 36;
inline constexpr int kGadKeyNrLength = 10;

// Nr (5) + RecNo in 6.
std::string KeyCdNr();
// Upper(Fold(Titel)) (40) + RecNo in 6.
std::string KeyCdTitel();
// Upper(Fold(Interpret)) (30) + RecNo in 6.
std::string KeyCdInter();
// CdNr (5) + SongNr in 3 + RecNo in 6.
std::string KeySongNr();
// Upper(Fold(Titel)) (32) + RecNo in 6.
std::string KeySongTitel();
// Upper(Fold(Interpret)) (30) + RecNo in 6.
std::string KeySongInter();
// GadNr (5) + RecNo in 5.
std::string KeyGadNr();

}  // namespace kavelo
