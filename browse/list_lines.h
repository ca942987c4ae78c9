#pragma once
// The fixed-column lines and header texts of the two list windows, from the record buffers.
// Columns are separated by "│" (code page 437 byte 0xB3); lines are at most 73 characters.

#include <string>

#include "store/records.h"

namespace kavelo {

inline constexpr std::size_t kListLineLength = 73;

// Nr (5) │ the first 35 characters of Titel │ Interpret (30).
std::string CdOverviewLine(const CdRecord& cd);
// SongNr right-aligned in 3 │ Titel (32) │ the first 28 characters of Interpret │ Dauer (5).
std::string SongListLine(const SongRecord& song);

// " CDNr  Titel ───…─── Interpret(en) " (57 characters).
std::string CdOverviewHeader();
// " Nr  Titel ───…─── Interpret(en) ───…─── Dauer " (73 characters).
std::string SongListHeader();

}  // namespace kavelo
