#pragma once
// Making room for a CD number that another CD has ("Einfügen"): after a CD was given the
// number n that other CDs carry, the CDs from n on up to the first free number in the
// direction of freeEnd move one step towards it, each taking its songs along, and the CD
// that was given n keeps it.
//
//   freeEnd above n:  n, n+1, ..., f-1  become  n+1, ..., f   (f the first free above n)
//   freeEnd below n:  n, n-1, ..., f+1  become  n-1, ..., f   (f the first free below n)
//
// The CD that keeps n and its songs are told apart from the CD that had n before by their
// record numbers. Works on the CD table (CDNR controlling) and leaves the current work area as
// it was. The consumed number f leaves the free-number pool. A long run shows the engine's
// progress window.
//
// The run is kept in the catalogue's journal (cd_journal.h): the numbers move in batches
// between commits of the tables, and the journal lists each batch before it is written, so
// that a kill or a power cut anywhere leaves a run that the next start completes. A batch
// writes the new number into its records' bytes and renames their keys in CDNR.IND and
// CDSNR.IND in the nodes that hold them, as a step of one keeps their order (the other index
// files hold no number and stay as they are); a batch done again after a stop, which may
// have moved part of its records already, goes record by record.

#include <cstdint>
#include <vector>

#include "store/cd_journal.h"

namespace kavelo {

struct RoomRequest {
  int32_t number = 0;   // n: the number given to the CD
  int32_t freeEnd = 0;  // the direction to make room in (StartNr, or the changed CD's old number)
  int32_t keptCdRecNo = 0;              // the CD that keeps n
  std::vector<int32_t> keptSongRecNos;  // its songs; they end up with n
};

// Moves the run under a journal of its own; returns the number that was consumed (f), or 0
// when nothing had to move or no free number lies in that direction (nothing is changed then
// but the kept songs' number).
int32_t MakeRoom(const RoomRequest& request);

// The request that journal describes (number, the value of oldNr as free end, cdRecNo as the
// kept CD and its songs).
RoomRequest RoomRequestOf(const Journal& journal);

// The first number from n on in the direction of freeEnd (n + 1 up to 99999 when freeEnd is
// above n, n - 1 down to 1 when below) that no CD has, or 0 when every number up to the end of
// the range is in use: then no room can be made and a CD given n would share it. Work area 1
// current with CDNR controlling; the record pointer moves (the caller restores it).
int32_t FirstFreeTowards(int32_t n, int32_t freeEnd);

// Making room as the part of the change in journal (written to the disk already): plans the
// run when journal.room is not planned yet, else first does the recorded batch again; every
// further batch is written to the journal before it moves. The journal is left on the disk
// (the caller removes it when its change is complete). Returns f as MakeRoom does.
int32_t ContinueMakingRoom(Journal& journal);

}  // namespace kavelo
