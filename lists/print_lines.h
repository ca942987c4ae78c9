#pragma once
// The lines of the three printed lists on an 80-column page, built from the record buffers
// (code page 437). Texts are cut to their column; numbers are right-aligned.
//
//   CD list         Nr 5, Titel 30, Interpret 22, Jahr 4, Art 3, Dauer 7 (right), songs 3
//   song list       CD:   Nr 5, Titel 36, Interpret 30
//                   song: 6 blanks, SongNr 3, Titel 32, Interpret 30, Dauer 5 (right)
//   performer list  CD Nr 5, CD Titel 24, SongNr 3, Titel 26, Interpret 18
//
// Columns are separated by one blank. Each ...Line function puts its line into line, which the
// caller keeps from line to line so that a long list makes no allocation per line.

#include <string>
#include <string_view>

#include "store/records.h"

namespace kavelo {

std::string CdListColumns();
void CdListLine(const CdRecord& cd, std::string& line);

std::string SongListColumns();
void SongListCdLine(const CdRecord& cd, std::string& line);
void SongListSongLine(const SongRecord& song, std::string& line);

std::string PerformerListColumns();
// cdTitel: the title of the song's CD (empty when no CD has its number).
void PerformerListLine(const SongRecord& song, std::string_view cdTitel, std::string& line);

}  // namespace kavelo
