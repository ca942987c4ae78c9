/*
 * Turns a Journal into its file bytes and back, and keeps the file in the current folder. Writing
 * encodes the whole journal in memory first, stores it under the temporary name and only then
 * replaces the real one. Reading hands the file's bytes to the decoder, which returns a complete
 * journal or nothing. Since ReadJournal gives nullopt both for a missing file and for a damaged
 * one, a caller needs JournalPresent to tell them apart. I/O failures are raised as engine errors
 * instead.
 */
#include "store/cd_journal.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/crc32.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/table_files.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/cd_number.h"

namespace kavelo {

namespace {

constexpr char kSignature[] = "KVJN";
constexpr uint16_t kVersion = 2;
// The format with 2-byte numbers, read for a journal an earlier build left.
constexpr uint16_t kVersionShortNumbers = 1;
// The bytes before the song count in version 1: 192 as in version 2, less 2 each for number and
// room free.
constexpr std::size_t kFixedBytesShortNumbers = 188;
// A change in the record's size would shift every field behind it in the file, so it would need a
// new format version.
static_assert(sizeof(CdRecord) == 150, "the journal holds the CD as its table record");
constexpr std::size_t kCrcBytes = 4;
constexpr uint8_t kFlagShared = 1;
constexpr uint8_t kFlagImage = 2;
constexpr uint8_t kFlagPlanned = 4;
// A journal longer than this is not one of ours (a run of every CD number moves fewer).
constexpr std::size_t kMaxJournalBytes = 64u << 20;

// Splits integers low byte first by shifting, so the file does not depend on the byte order of the
// machine.
class Writer {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Moves(const std::vector<NumberMove>& moves) {
    U32(static_cast<uint32_t>(moves.size()));
    for (const NumberMove& m : moves) {
      I32(m.recNo);
      I32(m.number);
    }
  }
  std::vector<uint8_t> bytes;
};

// A read past the end clears ok_, which is never set again, and integers then come back as 0. The
// decoder can therefore read straight through and test ok() once at the end.
class Reader {
 public:
  Reader(const uint8_t* data, std::size_t n) : data_(data), n_(n) {}
  bool ok() const { return ok_; }
  uint8_t U8() {
    if (at_ + 1 > n_) {
      ok_ = false;
      return 0;
    }
    return data_[at_++];
  }
  uint16_t U16() {
    // The low byte is read in a statement of its own, because C++ fixes no order for the two
    // operands of |.
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | U8() << 8);
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | static_cast<uint32_t>(U16()) << 16;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A number: 4 bytes, or 2 in the format with short numbers.
  int32_t Number(bool shortNumbers) { return shortNumbers ? I16() : I32(); }
  void Bytes(void* out, std::size_t n) {
    if (at_ + n > n_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, data_ + at_, n);
    at_ += n;
  }
  // A count of items of size bytes each that fit in what is left.
  std::size_t Count(std::size_t size) {
    std::size_t count = U32();
    // Checked before a vector is sized by the count, so that a wrong one cannot ask for gigabytes.
    // Dividing avoids the overflow that count * size could have: with 20 bytes left and items of
    // 8, at most 2 are accepted.
    if (count > (n_ - std::min(at_, n_)) / size) ok_ = false;
    return ok_ ? count : 0;
  }
  std::vector<NumberMove> Moves(bool shortNumbers) {
    // A move takes 4 bytes for the record number plus 2 or 4 for the CD number.
    std::vector<NumberMove> moves(Count(shortNumbers ? 6 : 8));
    for (NumberMove& m : moves) {
      m.recNo = I32();
      m.number = Number(shortNumbers);
    }
    return moves;
  }
  bool AtEnd() const { return at_ == n_; }

 private:
  const uint8_t* data_;
  std::size_t n_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

[[noreturn]] void JournalError(int error, IoStep step, const std::string& what) {
  RaiseIoError(error, step, what + " " + kJournalFileName + " [JOURNAL]");
}

}  // namespace

// Compares the CD byte for byte even when hasImage is false. EncodeJournal does not store cd in
// that case, so a journal equals its decoded copy only if its cd was left blank.
bool Journal::operator==(const Journal& other) const {
  return kind == other.kind && cdRecNo == other.cdRecNo && number == other.number &&
         oldNr == other.oldNr && cdCount == other.cdCount && songCount == other.songCount &&
         shared == other.shared && hasImage == other.hasImage &&
         std::memcmp(&cd, &other.cd, sizeof cd) == 0 && songs == other.songs && room == other.room;
}

std::vector<uint8_t> EncodeJournal(const Journal& j) {
  Writer w;
  for (int i = 0; i < 4; ++i) w.U8(static_cast<uint8_t>(kSignature[i]));
  w.U16(kVersion);
  w.U16(static_cast<uint16_t>(j.kind));
  w.U32(0);  // the length, filled in below
  w.I32(j.cdRecNo);
  w.I32(j.number);
  std::string oldNr = j.oldNr;
  // Exactly 5 characters must go out, or the fields behind would move: a shorter text is filled
  // with blanks on the right, a longer one is cut.
  oldNr.resize(kCdNumberWidth, ' ');
  w.bytes.insert(w.bytes.end(), oldNr.begin(), oldNr.end());
  w.I32(j.cdCount);
  w.I32(j.songCount);
  w.U8(static_cast<uint8_t>((j.shared ? kFlagShared : 0) | (j.hasImage ? kFlagImage : 0) |
                            (j.room.planned ? kFlagPlanned : 0)));
  w.I32(j.room.free);
  w.I32(j.room.next);
  CdRecord blank{};
  // Without an image a blank record takes the place, which keeps the later offsets fixed.
  const auto* cd = reinterpret_cast<const uint8_t*>(j.hasImage ? &j.cd : &blank);
  w.bytes.insert(w.bytes.end(), cd, cd + sizeof(CdRecord));
  w.U32(static_cast<uint32_t>(j.songs.size()));
  for (int32_t recNo : j.songs) w.I32(recNo);
  w.Moves(j.room.cdMoves);
  w.Moves(j.room.songMoves);
  // Counts the checksum that is still to be appended: with no songs and no moves, 192 + 12 + 4 =
  // 208. The length must be in place before the CRC is taken, since the CRC covers it.
  const auto length = static_cast<uint32_t>(w.bytes.size() + kCrcBytes);
  for (int i = 0; i < 4; ++i) w.bytes[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  w.U32(Crc32(w.bytes.data(), w.bytes.size()));
  return w.bytes;
}

std::optional<Journal> DecodeJournal(const std::vector<uint8_t>& bytes) {
  // The shortest journal possible is version 1 with its three counts at zero, 188 + 12 + 4 = 204
  // bytes. The test also keeps the subtraction below from wrapping.
  if (bytes.size() < kFixedBytesShortNumbers + 12 + kCrcBytes) return std::nullopt;
  const std::size_t body = bytes.size() - kCrcBytes;
  Reader crc(bytes.data() + body, kCrcBytes);
  if (Crc32(bytes.data(), body) != crc.U32()) return std::nullopt;
  // Ends before the checksum, so AtEnd holds exactly when the last song move has been read.
  Reader r(bytes.data(), body);
  char signature[4];
  r.Bytes(signature, sizeof signature);
  const uint16_t version = r.U16();
  if (std::memcmp(signature, kSignature, sizeof signature) != 0 ||
      (version != kVersion && version != kVersionShortNumbers)) {
    return std::nullopt;
  }
  const bool shortNumbers = version == kVersionShortNumbers;
  Journal j;
  const uint16_t kind = r.U16();
  // The range check comes before the cast to JournalKind; a new kind at the end of the enum has to
  // be admitted here.
  if (kind < static_cast<uint16_t>(JournalKind::kNumberChange) ||
      kind > static_cast<uint16_t>(JournalKind::kReorganise) || r.U32() != bytes.size()) {
    return std::nullopt;
  }
  j.kind = static_cast<JournalKind>(kind);
  j.cdRecNo = r.I32();
  j.number = r.Number(shortNumbers);
  // Gives the string its 5 characters first, because Bytes copies into existing room.
  j.oldNr.assign(kCdNumberWidth, ' ');
  r.Bytes(j.oldNr.data(), kCdNumberWidth);
  j.cdCount = r.I32();
  j.songCount = r.I32();
  const uint8_t flags = r.U8();
  j.shared = (flags & kFlagShared) != 0;
  j.hasImage = (flags & kFlagImage) != 0;
  j.room.planned = (flags & kFlagPlanned) != 0;
  j.room.free = r.Number(shortNumbers);
  j.room.next = r.I32();
  r.Bytes(&j.cd, sizeof(CdRecord));
  j.songs.resize(r.Count(4));
  for (int32_t& recNo : j.songs) recNo = r.I32();
  j.room.cdMoves = r.Moves(shortNumbers);
  j.room.songMoves = r.Moves(shortNumbers);
  // Refuses lists that run past the end as well as bytes left over behind them.
  if (!r.ok() || !r.AtEnd()) return std::nullopt;
  if (!j.hasImage) j.cd = CdRecord{};
  return j;
}

void WriteJournal(const Journal& journal) {
  const std::vector<uint8_t> bytes = EncodeJournal(journal);
  int error = 0;
  std::unique_ptr<File> file = CreateFreshFile(kJournalTempName, &error);
  if (!file) JournalError(error, IoStep::kOpen, "Fehler beim Erstellen der Datei"_cp);
  if (!file->WriteAt(0, bytes.data(), bytes.size())) {
    // The error is fetched before the file object goes away, and the file is closed before it is
    // removed. A failing removal is ignored so that the write error is the one reported.
    error = file->LastError();
    file.reset();
    int ignored = 0;
    Files().Remove(kJournalTempName, &ignored);
    JournalError(error, IoStep::kWrite, "Fehler beim Schreiben der Datei"_cp);
  }
  // Closes the file before the rename. Up to that point kJournalFileName still refers to the
  // earlier journal, if there was one.
  file.reset();
  ReplaceFile(kJournalTempName, kJournalFileName);
}

std::optional<Journal> ReadJournal() {
  if (!Files().Exists(kJournalFileName)) return std::nullopt;
  int error = 0;
  std::unique_ptr<File> file = Files().Open(kJournalFileName, OpenMode::kRead, &error);
  if (!file) JournalError(error, IoStep::kOpen, "Fehler beim Öffnen der Datei"_cp);
  uint64_t size = 0;
  if (!file->Size(&size))
    JournalError(file->LastError(), IoStep::kRead, "Fehler beim Lesen der Datei"_cp);
  // Tested before the buffer is allocated; an oversized file counts as not whole, like a damaged
  // one.
  if (size > kMaxJournalBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (!file->ReadAt(0, bytes.data(), bytes.size(), &got)) {
    JournalError(file->LastError(), IoStep::kRead, "Fehler beim Lesen der Datei"_cp);
  }
  // After a short read the checksum or the length no longer fits, so DecodeJournal returns
  // nullopt.
  bytes.resize(got);
  return DecodeJournal(bytes);
}

bool JournalPresent() {
  return Files().Exists(kJournalFileName);
}

void RemoveJournal() {
  // The real journal goes first: if the run stops between the two calls, only the temporary file
  // remains, which ReadJournal and JournalPresent do not look at.
  EraseFile(kJournalFileName);
  EraseFile(kJournalTempName);
}

std::string JournalKindText(JournalKind kind) {
  switch (kind) {
    case JournalKind::kNumberChange:
      return "Nummer einer CD ändern"_cp;
    case JournalKind::kChangeWithRoom:
      return "Nummer einer CD ändern und Platz für sie machen"_cp;
    case JournalKind::kNewCdWithRoom:
      return "neue CD speichern und Platz für ihre Nummer machen"_cp;
    case JournalKind::kDeleteCd:
      return "CD mit ihren Titeln löschen"_cp;
    case JournalKind::kMakeRoom:
      return "Platz für eine Nummer machen"_cp;
    case JournalKind::kReorganise:
      return "Tabellen reorganisieren";
  }
  // Reached only for a value outside the enumerators, which gives an empty text.
  return {};
}

}  // namespace kavelo
