#pragma once
// A CD as the readers of kavelo-db hand it to the import: its texts in UTF-8, as the source
// had them once decoded, before they are fitted to the tables' code page and widths.

#include <string>
#include <vector>

namespace kavelo {

struct ImportSong {
  int songNr = 0;  // 0: its position on the CD
  std::string interpret;
  std::string titel;
  std::string dauer;  // "m:ss", or empty
  int line = 0;       // the song's own line in its source (0: it has none)
};

struct ImportCd {
  std::string nr;  // empty: a number from the pool, else the next one
  std::string titel;
  std::string interpret;
  std::string dauer;  // "mm:ss", or empty
  std::string jahr;
  std::string art = "C";
  std::string anzahlTitel;  // empty: the number of songs
  std::string stil;
  std::string sonst;
  std::vector<ImportSong> songs;
  int line = 0;  // where the CD begins in its source (0: the source as a whole)
  // The title is a stand-in for one the source lacks: such a CD is nobody's double.
  bool titleUnknown = false;
};

// Why a source could not be read: the line (counted from 1; 0 when the source as a whole is
// meant) and a German message in UTF-8.
struct ReadError {
  int line = 0;
  std::string message;
};

// What a reader gives back: the CDs of the source, or the error that stopped it.
struct ReadResult {
  std::vector<ImportCd> cds;
  bool ok = true;
  ReadError error;
};

inline ReadResult Failed(int line, std::string message) {
  ReadResult r;
  r.ok = false;
  r.error = {line, std::move(message)};
  return r;
}

}  // namespace kavelo
