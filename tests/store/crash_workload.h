#pragma once
// A reproducible workload of catalogue changes for the crash and disk-full sweeps, and a
// model of what the tables hold after its first n operations. Each operation is one change
// that the program commits on its own (a CD stored, a song stored, a CD or song changed, a
// number pooled or taken, the settings written, the tables reorganised, a CD's number changed,
// room made for a number upwards or downwards, a CD deleted with its songs, a new CD stored
// with room made for its number, a song removed in the song dialog): a kill may cut the operation
// it falls into, but every operation before it must be there whole, and the cut one whole or not at
// all (for the changes under the journal: whole after the next start has completed it).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kavelo::crash {

enum class OpKind {
  kAddCd,
  kAddSong,
  kChangeCd,
  kChangeSong,
  kPoolAdd,
  kTakeNumber,
  kSettings,
  kReorganise,
  kChangeNumber,   // CD record `number` gets the free number `target` (and the title text)
  kRoomUp,         // CD record `number` gets the number `target` in use below its own
  kRoomDown,       // ... above its own: the run moves down towards the old number
  kDeleteCd,       // CD record `number` with its songs
  kNewCdWithRoom,  // a new CD with the number `number` in use, room made towards `target`
  kRemoveSong      // song record `number` removed in the song dialog of its CD
};

// The operation's name for reports.
std::string KindName(OpKind kind);

struct Op {
  OpKind kind;
  int32_t number;  // CD number, record number or settings value, by kind
  std::string text;
  int32_t target = 0;  // the second number of the number changes
};

// The rows of the tables in record order (a record marked deleted: "*" before its row) and
// the pool as a set.
struct Catalogue {
  std::vector<std::string> cds;        // "Nr|Titel|Interpret" per record
  std::vector<std::string> songs;      // "CdNr|SongNr|Titel|Interpret"
  std::set<std::string> pool;          // the pooled numbers
  std::multiset<std::string> numbers;  // the CD numbers in use (kept beside cds for speed)
  int32_t savedRecNo = 1;              // CDP.INI's record number (1 in a new one)
  bool operator==(const Catalogue& other) const = default;
};

// count operations from seed.
std::vector<Op> MakeWorkload(uint32_t seed, int count);

// Carries out op on the open catalogue (work area 1 current before and after).
void Apply(const Op& op);

// The model after op, from the model before it.
void Model(const Op& op, Catalogue& catalogue);

// Takes out of the pool the numbers that a CD uses: they count for nothing, since
// NextFreeNumber drops them on its way one at a time (a stop may leave some of them).
void DropUsedNumbers(Catalogue& catalogue);

// Reads the open catalogue's tables and CDP.INI (pooled numbers a CD uses dropped).
Catalogue ReadCatalogue();

// What the catalogue may hold after a stop in operation `done` (0-based): the model after the
// first `done` operations, or after `done` + 1.
std::vector<Catalogue> Allowed(const std::vector<Op>& ops, int done);

}  // namespace kavelo::crash
