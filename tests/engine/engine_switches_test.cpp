// The engine switches at work: write-through, the questions and Esc during Pack, and the
// date, real, logical and memo members of the record mapping.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/record_mapping.h"
#include "engine/table_files.h"
#include "platform/memory_console.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

class EngineSwitches : public TableTest {
 protected:
  void TearDown() override {
    // The console is a member of this fixture, so the global pointer to it must be dropped before
    // the fixture is destroyed.
    SetConsole(nullptr);
    TableTest::TearDown();
  }
  // The record count in the header as the file holds it now.
  uint32_t CountOnDisk() {
    std::ifstream in(Path("CD2.DBF"), std::ios::binary);
    // Zeroed so that a missing file counts as 0.
    uint8_t prefix[8] = {};
    in.read(reinterpret_cast<char*>(prefix), sizeof prefix);
    // The count is stored low byte first. The top byte is widened to unsigned before the shift, as
    // a value of 0x80 or more would otherwise reach the sign bit of an int.
    return prefix[4] | prefix[5] << 8 | prefix[6] << 16 | static_cast<uint32_t>(prefix[7]) << 24;
  }
  MemoryConsole console_;
};

TEST_F(EngineSwitches, WriteThroughRewritesTheCountAtOnce) {
  Settings().writeThrough = true;
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  EXPECT_EQ(CountOnDisk(), 2u);
  Settings().writeThrough = false;
  SetSong(3, "    1", "P", "C");
  Append();
  // The third record is appended, but without write-through the header keeps the old count until
  // the table is closed.
  EXPECT_EQ(CountOnDisk(), 2u);
  CloseDbf();
  EXPECT_EQ(CountOnDisk(), 3u);
}

TEST_F(EngineSwitches, EscDuringPackAsksWhetherToStop) {
  SetConsole(&console_);
  for (char answer : {'j', 'n'}) {
    MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}});
    GO(2);
    DeleteRec();
    // Both keys must be queued before Pack starts: Esc interrupts it and the letter answers the
    // question. 'j' stops and keeps all 3 records, 'n' carries on and leaves 2.
    console_.PushKey(kb::kEsc);
    console_.PushKey(static_cast<uint16_t>(answer));
    Pack();
    EXPECT_EQ(RecCount(), answer == 'j' ? 3 : 2) << answer;
    EXPECT_EQ(console_.PendingEvents(), 0u);
    CloseDbf();
  }
}

TEST_F(EngineSwitches, CopyOverAnExistingFileAsksWhileQuestionsAreOn) {
  SetConsole(&console_);
  MakeSongs("CD2", {{1, "A"}});
  CreateTable(Path("COPY"), SongFields());
  console_.PushKey('n');
  CopyTo(Path("COPY"));
  // Size after the refused copy. Had that copy been made despite the 'n', the second one would
  // give the same size and the last check would fail.
  std::uintmax_t empty = std::filesystem::file_size(Path("COPY.DBF"));
  Settings().engineQuestions = false;
  CopyTo(Path("COPY"));
  EXPECT_GT(std::filesystem::file_size(Path("COPY.DBF")), empty);
}

TEST_F(EngineSwitches, DateRealLogicalAndMemoMembers) {
  Settings().dateFormat = DateFormat::kGerman;
  RecordMapping mapping({{"D", 'D', 8, 0}, {"R", 'N', 8, 2}, {"L", 'L', 1, 0}, {"M", 'M', 10, 0}});
  // The buffer holds the deletion flag at 0, the date's length byte at 1 with its text from 2, the
  // real at 12, the logical at 18 and the memo number at 19, 23 bytes in all.
  ASSERT_EQ(mapping.BufferSize(), 1u + 11 + 6 + 1 + 4);
  std::string record =
      " 19991231"
      "  -12.50"
      "y"
      "        42";
  uint8_t buffer[23];
  mapping.ToBuffer(reinterpret_cast<const uint8_t*>(record.data()), buffer);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), buffer[1]), "31.12.99");
  EXPECT_EQ(buffer[18], 1);
  int32_t memo = 0;
  std::memcpy(&memo, buffer + 19, sizeof memo);
  EXPECT_EQ(memo, 42);
  std::string back(record.size(), '?');
  mapping.ToRecord(buffer, reinterpret_cast<uint8_t*>(back.data()));
  // The 'y' comes back as 'T', since the buffer keeps only 0 or 1, and the year comes back as 1999
  // from the two digits in the buffer.
  EXPECT_EQ(back, " 19991231  -12.50T        42");
  struct Case {
    const char* logical;
    uint8_t flag;
  } logicals[] = {{"T", 1}, {"t", 1}, {"Y", 1}, {"F", 0}, {"N", 0}, {"?", 0}, {" ", 0}};
  for (const auto& c : logicals) {
    // Offset 17 follows the flag, the 8 characters of the date and the 8 of the number.
    record[17] = c.logical[0];
    mapping.ToBuffer(reinterpret_cast<const uint8_t*>(record.data()), buffer);
    EXPECT_EQ(buffer[18], c.flag) << c.logical;
  }
  mapping.Blank(buffer);
  mapping.ToRecord(buffer, reinterpret_cast<uint8_t*>(back.data()));
  // The nine blanks are the deletion flag and the empty date.
  EXPECT_EQ(back, std::string(9, ' ') + "    0.00F         0");
}

TEST_F(EngineSwitches, IntegerFieldsOfAnyWidthReadWithoutOverflow) {
  RecordMapping mapping({{"N", 'N', 12, 0}});
  struct Case {
    const char* text;
    // Values outside 32 bits stop at the nearest limit, so 3333333333 gives 2147483647. A fraction
    // is dropped and a blank field reads as 0.
    int32_t value;
  } cases[] = {{"   123456789", 123456789}, {"  -123456789", -123456789},
               {"  3333333333", INT32_MAX}, {" -3333333333", INT32_MIN},
               {"999999999999", INT32_MAX}, {"  1234567890", 1234567890},
               {"        12.7", 12},        {"            ", 0}};
  for (const auto& c : cases) {
    uint8_t buffer[5];
    mapping.ToBuffer(reinterpret_cast<const uint8_t*>(c.text), buffer);
    int32_t value = 0;
    // The integer starts at offset 1, behind the flag, so it is copied out rather than read
    // through a misaligned pointer.
    std::memcpy(&value, buffer + 1, sizeof value);
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(EngineSwitches, NumbersTooWideBecomeAsterisks) {
  MakeSongs("CD2", {{1234, "A"}, {-12, "B"}});
  GO(1);
  // The field is 3 characters wide: 1234 does not fit, is stored as asterisks and reads back as 0,
  // while -12 just fits.
  EXPECT_EQ(int32_t{song_.SongNr}, 0);
  EXPECT_EQ(AreaTable(1)->Raw()[1], '*');
  GO(2);
  EXPECT_EQ(int32_t{song_.SongNr}, -12);
}

}  // namespace
}  // namespace kavelo
