#pragma once
// Stores prepared CDs in the open catalogue as the program's entry dialog stores a new CD:
// through the engine with every index file open, the number taken from the pool of free
// numbers first, else RecCount + 1, the pool kept in step. A CD and its songs are one write
// group (engine/write_group.h): they reach the disk together, and a failure while they are
// written takes the CD and its songs out again, so the tables only ever hold whole CDs. The
// CD's number leaves the pool after the group, so a stop in between never loses it.
//
// A number that a CD already has is never handed out again: a CD whose own number (from a
// CSV file) is taken gets a new one, and RecCount + 1 moves on to the next unused number.

#include <cstdint>
#include <set>
#include <string>

#include "tools/kavelo-db/prepared_cd.h"

namespace kavelo {

// Appends cd under number nr and its songs to the open tables as one write group: they reach
// the disk together, and a failure on the way takes them out again. The CD table stands on the
// new CD afterwards; the current work area is the one current before. Returns the CD's record
// number. The pool of free numbers is left as it is.
int32_t AppendCdWithSongs(const PreparedCd& cd, int nr);

class CatalogueWriter {
 public:
  // The catalogue is open (OpenCatalogue). A dry run writes nothing: it works out the numbers
  // from what the tables hold now.
  explicit CatalogueWriter(bool dryRun);

  // Stores cd (or, in a dry run, only numbers it) and returns its number; 0 with the reason
  // (UTF-8) in *why when the tables cannot take it (no 5-digit number left, a table full). A
  // note (UTF-8) about the number goes to *note (empty when there is none).
  int Store(const PreparedCd& cd, std::string* why, std::string* note);

 private:
  bool NumberUsed(int nr);
  int ProposedNumber();
  void Append(const PreparedCd& cd, int nr);

  bool dryRun_;
  // Dry run: the numbers in use and pooled, and the CD count, as storing would change them.
  std::set<int> used_;
  std::set<int> pool_;
  int32_t cdCount_ = 0;
  int32_t songCount_ = 0;
};

}  // namespace kavelo
