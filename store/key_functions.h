#pragma once
// The seven index key functions. Each reads the record buffer of its own work area, which the
// engine makes current before it calls the function, and writes a key of fixed length (code
// page 437) into the engine's buffer: the field texts always hold their full width and folding
// keeps the length. "RecNo in w" is the record number right-aligned in w characters. Each is a
// StoreKey: the engine calls its writer, which allocates nothing; called as a function it
// gives the key as a string.

#include <cstddef>
#include <string>

#include "engine/index_hooks.h"

namespace kavelo {

inline constexpr int kCdKeyNrLength = 11;
inline constexpr int kCdKeyTitelLength = 46;
inline constexpr int kCdKeyInterLength = 36;
inline constexpr int kSongKeyNrLength = 14;
inline constexpr int kSongKeyTitelLength = 38;
inline constexpr int kSongKeyInterLength = 36;
inline constexpr int kGadKeyNrLength = 10;

struct StoreKey {
  KeyWriter write;
  std::string operator()() const {
    char bytes[kMaxKeyText];
    return std::string(bytes, write(bytes));
  }
  operator KeyWriter() const { return write; }  // NOLINT: a key function for the engine
};

std::size_t WriteKeyCdNr(char* out);
std::size_t WriteKeyCdTitel(char* out);
std::size_t WriteKeyCdInter(char* out);
std::size_t WriteKeySongNr(char* out);
std::size_t WriteKeySongTitel(char* out);
std::size_t WriteKeySongInter(char* out);
std::size_t WriteKeyGadNr(char* out);

// Nr (5) + RecNo in 6.
inline constexpr StoreKey KeyCdNr{WriteKeyCdNr};
// Upper(Fold(Titel)) (40) + RecNo in 6.
inline constexpr StoreKey KeyCdTitel{WriteKeyCdTitel};
// Upper(Fold(Interpret)) (30) + RecNo in 6.
inline constexpr StoreKey KeyCdInter{WriteKeyCdInter};
// CdNr (5) + SongNr in 3 + RecNo in 6.
inline constexpr StoreKey KeySongNr{WriteKeySongNr};
// Upper(Fold(Titel)) (32) + RecNo in 6.
inline constexpr StoreKey KeySongTitel{WriteKeySongTitel};
// Upper(Fold(Interpret)) (30) + RecNo in 6.
inline constexpr StoreKey KeySongInter{WriteKeySongInter};
// GadNr (5) + RecNo in 5.
inline constexpr StoreKey KeyGadNr{WriteKeyGadNr};

}  // namespace kavelo
