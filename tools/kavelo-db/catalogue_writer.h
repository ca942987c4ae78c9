#pragma once
// Stores prepared CDs in the open catalogue as the program's entry dialog stores a new CD:
// through the engine with every index file open, the number taken from the pool of free
// numbers first, else RecCount + 1, the pool kept in step.
//
// The CDs go into write groups (engine/write_group.h) of a few CDs each, every CD with all its
// songs: a group reaches the disk as one unit, with one round of flushes for all its CDs.
// A kill or a power cut loses at most the group under way, never a part of a CD; a failed
// write (a full disk) keeps the CDs of the group before the one being written. A CD's number
// leaves the pool after its group is committed, so a stop in between never loses it; since
// the pool lives in CDGAD.DBF, outside the group, a CD that takes its number from the pool
// first commits the group under way.
//
// A number that a CD already has is never handed out again: a CD whose own number (from a
// CSV file) is taken gets a new one, and RecCount + 1 moves on to the next unused number.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/kavelo-db/prepared_cd.h"

namespace kavelo {

class WriteGroup;

// Appends cd under number nr and its songs to the open tables as one write group: they reach
// the disk together, and a failure on the way takes them out again. The CD table stands on the
// new CD afterwards; the current work area is the one current before. Returns the CD's record
// number. The pool of free numbers is left as it is.
int32_t AppendCdWithSongs(const PreparedCd& cd, int nr);

// When a write group is committed: once it holds cds CDs or songs songs (0: any number), or
// once its first CD was stored age ago, whichever comes first.
struct GroupLimits {
  int cds = 1;
  int songs = 0;
  std::chrono::steady_clock::duration age = std::chrono::steady_clock::duration::zero();
};

// A CD of a committed group, as the import reports it.
struct WrittenCd {
  int nr = 0;
  int32_t recNo = 0;
  std::string titel;  // code page 437
  std::size_t songs = 0;
};

class CatalogueWriter {
 public:
  using Report = std::function<void(const WrittenCd&)>;
  // What the last failure (an engine error out of Store or Commit, or KeepWholeCds) cost:
  // nothing, the CD being written, or the CDs of the group not reported yet.
  enum class Loss { kNothing, kTheCd, kTheGroup };

  // The catalogue is open (OpenCatalogue). A dry run writes nothing: it works out the numbers
  // from what the tables hold now. stored is called for each CD once its group is committed
  // (in a dry run never). Without limits each CD is a group of its own.
  explicit CatalogueWriter(bool dryRun, GroupLimits limits = {}, Report stored = nullptr);
  CatalogueWriter(const CatalogueWriter&) = delete;
  CatalogueWriter& operator=(const CatalogueWriter&) = delete;
  // A group not committed is taken out again (engine/write_group.h).
  ~CatalogueWriter();

  // Stores cd (or, in a dry run, only numbers it) and returns its number; 0 with the reason
  // (UTF-8) in *why when the tables cannot take it (no 5-digit number left, a table full). A
  // note (UTF-8) about the number goes to *note (empty when there is none). The CD is on the
  // disk once its group is committed: here when the group is full, else by a later Store or
  // by Commit. A failed write is the engine error, raised after KeepWholeCds.
  int Store(const PreparedCd& cd, std::string* why, std::string* note);
  // The record number of the CD that Store stored last (0 in a dry run).
  int32_t LastRecNo() const { return lastRecNo_; }

  // Commits the group under way and reports its CDs; nothing when there is none. A failed
  // write is the engine error, raised after KeepWholeCds.
  void Commit();
  // Commits the group under way when its first CD was stored the limits' age ago or longer
  // (before a source that may take long to read); the same failures as Commit.
  void CommitWhenDue();
  // After an engine error (Store and Commit call it themselves): the CDs of the group stored
  // whole before it are committed and reported, the CD being written is taken out. Should
  // that fail too, the whole group is taken out. Never raises.
  void KeepWholeCds();
  Loss LastLoss() const { return loss_; }

 private:
  bool NumberUsed(int nr);
  int ProposedNumber();
  void Append(const PreparedCd& cd, int nr);
  // Reports the CDs of the group just committed and takes their numbers out of the pool; a
  // failure there is raised only with raise (the CDs are stored all the same).
  void ReportGroup(bool raise);

  bool dryRun_;
  GroupLimits limits_;
  Report stored_;
  // The group under way: its CDs, how many songs they have and when the first was stored.
  std::unique_ptr<WriteGroup> group_;
  std::vector<WrittenCd> grouped_;
  std::size_t groupedSongs_ = 0;
  std::chrono::steady_clock::time_point groupStart_;
  int32_t lastRecNo_ = 0;
  Loss loss_ = Loss::kNothing;
  // Dry run: the numbers in use and pooled, and the CD count, as storing would change them.
  std::set<int> used_;
  std::set<int> pool_;
  int32_t cdCount_ = 0;
  int32_t songCount_ = 0;
};

}  // namespace kavelo
