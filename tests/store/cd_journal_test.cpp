/*
 * Checks that a journal comes back unchanged from encoding, that damaged bytes are refused, and
 * that its file is written and removed together with the temporary one. All tests share Sample(),
 * compared as a whole with operator==.
 */
#include "store/cd_journal.h"

#include <gtest/gtest.h>

#include "engine/table_files.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

// Values such as 70000 and 99999 need more than 16 bits, and the title holds a byte above 127, so
// a field stored too narrow would show.
Journal Sample() {
  Journal j;
  j.kind = JournalKind::kChangeWithRoom;
  j.cdRecNo = 70000;
  j.number = 12;
  j.oldNr = "   15";
  j.cdCount = 123456;
  j.songCount = 654321;
  j.shared = true;
  j.hasImage = true;
  j.cd.Nr = "   12";
  j.cd.Titel = "Titel \x84";
  j.songs = {3, 4, 99999};
  j.room.planned = true;
  j.room.free = 15;
  j.room.next = 13;
  j.room.cdMoves = {{7, 15}, {8, 14}};
  j.room.songMoves = {{21, 15}};
  return j;
}

TEST(CdJournalTest, EveryFieldComesBackAsWritten) {
  const Journal j = Sample();
  const std::vector<uint8_t> bytes = EncodeJournal(j);
  // After 188 bytes each list takes 4 bytes plus its entries: 16 for three songs, 16 for two CD
  // moves, 10 for one song move; with 4 closing bytes that makes 234.
  EXPECT_EQ(bytes.size(), 188u + 4 + 3 * 4 + 4 + 2 * 6 + 4 + 6 + 4);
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
    // The prefixes run from no bytes at all to one byte short of the whole.
    EXPECT_FALSE(DecodeJournal(std::vector<uint8_t>(bytes.begin(), bytes.begin() + i)))
        << i << " bytes";
  }
}

class CdJournalFileTest : public StoreTest {};

TEST_F(CdJournalFileTest, IsWrittenWholeUnderItsNameAndRemovedWithTheFileBeside) {
  WriteJournal(Sample());
  EXPECT_TRUE(JournalPresent());
  EXPECT_FALSE(FileExists(kJournalTempName));
  const std::optional<Journal> read = ReadJournal();
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == Sample());
  testing::WriteWholeFile(kJournalTempName, "left over");
  RemoveJournal();
  EXPECT_FALSE(JournalPresent());
  EXPECT_FALSE(FileExists(kJournalTempName));
}

}  // namespace
}  // namespace kavelo
