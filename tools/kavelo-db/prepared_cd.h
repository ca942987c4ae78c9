#pragma once
// A CD ready for the tables: its texts in code page 437, fitted to the field widths, its
// song numbers and song count checked against what the tables can hold.

#include <cstdint>
#include <string>
#include <vector>

#include "disc/cp437_fit.h"
#include "disc/import_cd.h"

namespace kavelo {

inline constexpr int kMaxSongNr = 999;  // SongNr and AnzahlTitel are N(3)
// CD numbers fill the 5 characters of Nr, as the program's entry dialog takes them.
inline constexpr int kMaxCdNr = 99999;
inline constexpr int32_t kMaxRecords = 999999;  // record numbers in keys have 6 digits

struct PreparedSong {
  int32_t songNr = 0;
  std::string interpret;
  std::string titel;
  std::string dauer;
};

struct PreparedCd {
  int nr = 0;  // 0: a number from the pool, else the next one
  std::string titel;
  std::string interpret;
  std::string dauer;
  std::string jahr;
  std::string art;
  int32_t anzahlTitel = 0;
  std::string stil;
  std::string sonst;
  std::vector<PreparedSong> songs;
};

// Fits cd into *out, noting replaced characters and cut texts in notes. False, with the
// reason (UTF-8) in *why, when the CD cannot be stored: a song number outside 1..999, more
// than 999 songs, a song count or CD number that is no number in range.
bool PrepareCd(const ImportCd& cd, PreparedCd* out, FitNotes* notes, std::string* why);

}  // namespace kavelo
