#pragma once
// The catalogue's journal KAVELO.JNL: while a change that takes several writes to several
// tables runs (a CD's number changed, room made for a number, a CD deleted with its songs),
// the file beside the tables says what the change is, so that whoever opens the catalogue
// after a kill or a power cut in the middle of it carries it to its end
// (store/journal_roll_forward.h) instead of finding half of it.
//
// The journal is written beside ("KAVELO.JN$"), flushed and renamed over KAVELO.JNL (the
// folder flushed after), so that the name holds a whole journal or none. A checksum
// recognises a file damaged on the disk all the same; such a file is never removed unread
// (journal_roll_forward.h). dBASE readers of the tables do not see the file.
//
// The file, every integer little-endian:
//
//   offset  size  field
//   0       4     signature "KVJN"
//   4       2     format version (2)
//   6       2     kind (JournalKind)
//   8       4     length of the whole file in bytes
//   12      4     cdRecNo
//   16      4     number
//   20      5     oldNr (code page 437)
//   25      4     cdCount
//   29      4     songCount
//   33      1     flags: bit 0 shared, bit 1 hasImage, bit 2 room planned
//   34      4     room free
//   38      4     room next
//   42      150   the CD (CdRecord as records.h lays it out; zeros without an image)
//   192     4     K, the number of songs, then K record numbers (4 bytes each)
//   ...     4     C, the number of CD moves, then C moves (record number 4, number 4)
//   ...     4     S, the number of song moves, then S moves (8 bytes each)
//   end-4   4     CRC-32 (IEEE, reflected, as zlib computes it) of every byte before it
//
// Version 1, which earlier builds wrote, holds number, room free and the number of each move
// in 2 bytes (signed) and is still read, so that a change they left is carried to its end.
// A file whose signature, version, kind, length or checksum does not match is damaged.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/records.h"

namespace kavelo {

inline constexpr char kJournalFileName[] = "KAVELO.JNL";
inline constexpr char kJournalTempName[] = "KAVELO.JN$";

enum class JournalKind : uint16_t {
  kNumberChange = 1,    // a CD changed to a free number; its songs follow
  kChangeWithRoom = 2,  // a CD changed to a number in use; room is made for it
  kNewCdWithRoom = 3,   // a new CD given a number in use; room is made for it
  kDeleteCd = 4,        // a CD deleted with its songs
  kMakeRoom = 5,        // room made for a CD that is stored already
  kReorganise = 6,      // both tables rewritten in number order
};

// One record moved to another CD number: record recNo of its table gets number.
struct NumberMove {
  int32_t recNo = 0;
  int32_t number = 0;
  bool operator==(const NumberMove& other) const = default;
};

// How far making room has come. The CDs move one number at a time from the free end towards
// the number made room for, a batch of numbers between two commits of the tables: every
// number from the free end up to the batch is moved and on the disk; the batch's moves are
// listed (each puts a record at its final number, so doing one twice does no harm), and next
// is the first number after the batch still to move.
struct RoomProgress {
  bool planned = false;  // free and next are set
  int32_t free = 0;      // the free number the run moves towards; 0: nothing moves
  int32_t next = 0;
  std::vector<NumberMove> cdMoves;
  std::vector<NumberMove> songMoves;
  bool operator==(const RoomProgress& other) const = default;
};

struct Journal {
  JournalKind kind = JournalKind::kNumberChange;
  int32_t cdRecNo = 0;  // the CD changed, deleted or kept at number (a new one's record)
  int32_t number = 0;   // the number made room for or given to the CD
  // 5 characters as stored: the CD's number before the change, or the number that the entry
  // dialog proposed for a new CD; making room moves towards its value.
  std::string oldNr = "     ";
  int32_t cdCount = 0;  // the record counts of CD1.DBF and CD2.DBF before the change
  int32_t songCount = 0;
  bool shared = false;    // deleting: another CD has the number too, the songs stay
  bool hasImage = false;  // cd holds the CD as it is to be stored (or the CD deleted)
  CdRecord cd{};
  // Making room: the songs that end up with number; deleting: the songs deleted with the CD.
  std::vector<int32_t> songs;
  RoomProgress room;
  bool operator==(const Journal& other) const;
};

// The file's bytes (layout above) and back; nullopt for bytes that are not a whole
// journal (a wrong signature, length or checksum).
std::vector<uint8_t> EncodeJournal(const Journal& journal);
std::optional<Journal> DecodeJournal(const std::vector<uint8_t>& bytes);

// Writes journal durably under kJournalFileName as described above. A failure is the engine
// error of the write; the name then holds the journal before or none.
void WriteJournal(const Journal& journal);

// The journal in the current folder; nullopt when there is none or it is not whole.
std::optional<Journal> ReadJournal();

// Whether a file of the name is there (whole or not).
bool JournalPresent();

// Removes the journal (and a left-over file written beside it); a missing one is no error.
void RemoveJournal();

// What the change of kind is, for messages: "Nummer einer CD ändern" ...
std::string JournalKindText(JournalKind kind);

}  // namespace kavelo
