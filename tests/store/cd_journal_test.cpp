/*
 * Checks the journal of a catalogue change in two layers: encoding and decoding in memory, then
 * writing, reading and removing its file. Decoding must give back every field, refuse damaged
 * bytes and still accept the older layout with 2-byte numbers, which is put together here by hand.
 */
#include "store/cd_journal.h"

#include <gtest/gtest.h>

#include "engine/crc32.h"
#include "engine/table_files.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

// Several values are larger than 65535, such as 70000 and 99999, so a field cut to 2 bytes would
// not compare equal.
Journal Sample() {
  Journal j;
  j.kind = JournalKind::kChangeWithRoom;
  j.cdRecNo = 70000;
  j.number = 40000;
  j.oldNr = "99999";
  j.cdCount = 123456;
  j.songCount = 654321;
  j.shared = true;
  j.hasImage = true;
  j.cd.Nr = "40000";
  j.cd.Titel = "Titel \x84";
  j.songs = {3, 4, 99999};
  j.room.planned = true;
  j.room.free = 40002;
  j.room.next = 40000;
  j.room.cdMoves = {{7, 40002}, {8, 40001}};
  j.room.songMoves = {{21, 40002}};
  return j;
}

TEST(CdJournalTest, EveryFieldComesBackAsWritten) {
  const Journal j = Sample();
  const std::vector<uint8_t> bytes = EncodeJournal(j);
  // After the fixed 192 bytes come three lists, each with a 4-byte count: 3 songs of 4 bytes, 2 CD
  // moves and 1 song move of 8 bytes each. The 4-byte checksum ends it, 244 bytes in all.
  EXPECT_EQ(bytes.size(), 192u + 4 + 3 * 4 + 4 + 2 * 8 + 4 + 8 + 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KVJN");
  const std::optional<Journal> back = DecodeJournal(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == j);
}

TEST(CdJournalTest, AnyChangedOrMissingByteMakesTheJournalDamaged) {
  const std::vector<uint8_t> bytes = EncodeJournal(Sample());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::vector<uint8_t> changed = bytes;
    changed[i] ^= 0x01;
    EXPECT_FALSE(DecodeJournal(changed)) << "byte " << i;
    // The first i bytes alone, from the empty journal up to one that lacks just its last byte.
    EXPECT_FALSE(DecodeJournal(std::vector<uint8_t>(bytes.begin(), bytes.begin() + i)))
        << i << " bytes";
  }
}

// A journal of the format with 2-byte numbers (version 1): a change made room for number 12
// towards 15, one CD move and one song move planned.
std::vector<uint8_t> ShortNumbersJournal() {
  std::vector<uint8_t> b;
  // Numbers are stored with the low byte first.
  auto u16 = [&](uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  for (char c : std::string("KVJN")) b.push_back(static_cast<uint8_t>(c));
  u16(1);
  u16(static_cast<uint16_t>(JournalKind::kMakeRoom));
  // Holds the place of the total length, at offset 8 after the signature and two 2-byte values; it
  // is filled in once the size is known.
  u32(0);
  u32(9);  // cdRecNo
  u16(12);
  for (char c : std::string("   15")) b.push_back(static_cast<uint8_t>(c));
  u32(20);
  u32(30);
  b.push_back(4);  // room planned
  u16(15);
  u32(14);
  b.insert(b.end(), sizeof(CdRecord), 0);
  u32(0);  // no songs
  u32(1);
  u32(7);
  u16(15);
  u32(1);
  u32(21);
  u16(15);
  // The 4 added are the checksum's own bytes, which are not yet appended.
  const auto length = static_cast<uint32_t>(b.size() + 4);
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  // Must come after the length is filled in, because the checksum covers it.
  u32(Crc32(b.data(), b.size()));
  return b;
}

TEST(CdJournalTest, TheFormatWithShortNumbersIsStillRead) {
  const std::optional<Journal> j = DecodeJournal(ShortNumbersJournal());
  ASSERT_TRUE(j);
  EXPECT_EQ(j->kind, JournalKind::kMakeRoom);
  EXPECT_EQ(j->cdRecNo, 9);
  EXPECT_EQ(j->number, 12);
  EXPECT_EQ(j->oldNr, "   15");
  EXPECT_EQ(j->cdCount, 20);
  EXPECT_EQ(j->songCount, 30);
  EXPECT_TRUE(j->room.planned);
  EXPECT_EQ(j->room.free, 15);
  EXPECT_EQ(j->room.next, 14);
  EXPECT_EQ(j->room.cdMoves, (std::vector<NumberMove>{{7, 15}}));
  EXPECT_EQ(j->room.songMoves, (std::vector<NumberMove>{{21, 15}}));
}

class CdJournalFileTest : public StoreTest {};

TEST_F(CdJournalFileTest, IsWrittenWholeUnderItsNameAndRemovedWithTheFileBeside) {
  WriteJournal(Sample());
  EXPECT_TRUE(JournalPresent());
  EXPECT_FALSE(FileExists(kJournalTempName));
  const std::optional<Journal> read = ReadJournal();
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == Sample());
  // Stands for a temporary file that an interrupted write left behind; removing the journal must
  // clear it too.
  testing::WriteWholeFile(kJournalTempName, "left over");
  RemoveJournal();
  EXPECT_FALSE(JournalPresent());
  EXPECT_FALSE(FileExists(kJournalTempName));
}

}  // namespace
}  // namespace kavelo
