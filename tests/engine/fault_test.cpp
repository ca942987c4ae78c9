// A write that fails in the middle of Append leaves a table that opens with every record
// written before.

#include <gtest/gtest.h>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/search.h"
#include "platform/fault_file_system.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

class WriteFault : public TableTest {
 protected:
  void TearDown() override {
    // The tests install a local FaultFileSystem, which is already destroyed here; the base class
    // must not work through that pointer.
    SetFileSystem(nullptr);
    TableTest::TearDown();
  }
  // Opens the table file afresh in area 2, as the next run of the program would, and returns
  // the song numbers it holds.
  std::vector<int32_t> SongsOnDisk() {
    // Reading goes past the armed faults. The default file system stays installed afterwards, so a
    // caller that still needs the faults must set them again.
    SetFileSystem(nullptr);
    Select(2);
    // A buffer of its own, since area 1 is still bound to song_.
    SongBuffer other{};
    USE(Path("CD2"), &other, sizeof other);
    std::vector<int32_t> numbers;
    for (GoTop(); !dEOF(); SKIP(1)) numbers.push_back(int32_t{other.SongNr});
    CloseDbf();
    Select(1);
    return numbers;
  }
};

TEST_F(WriteFault, FailingAppendKeepsEarlierRecords) {
  struct Case {
    const char* what;
    bool writeThrough;
    std::function<void(FaultFileSystem&)> arm;
    int code;
  } cases[] = {
      {"disk full in the record", true, [](auto& f) { f.FailWritesAfterBytes(30); }, kErrDiskWrite},
      {"record write fails", true, [](auto& f) { f.FailWriteNumber(1); }, kErrDiskWrite},
      {"header write fails", true, [](auto& f) { f.FailWriteNumber(2); }, kErrDiskWrite},
      {"buffered writes, disk full", false, [](auto& f) { f.FailWritesAfterBytes(10); },
       kErrDiskWrite},
  };
  for (const auto& c : cases) {
    Settings().writeThrough = c.writeThrough;
    FaultFileSystem faults(DefaultFileSystem());
    SetFileSystem(&faults);
    // The table is created through the fault file system before anything is armed, so the setup
    // succeeds and later writes still pass through it.
    MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}});
    if (!c.writeThrough) {
      // Closing puts the three buffered records on disk; only then do they count as written before
      // the failure.
      CloseDbf();
      USE(Path("CD2"), &song_, sizeof song_);
    }
    c.arm(faults);
    SetSong(4, "   12", "P", "D");
    try {
      Append();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.what;
    }
    // Area 1 is still open here, with its failed Append behind it.
    EXPECT_EQ(SongsOnDisk(), (std::vector<int32_t>{1, 2, 3})) << c.what;
    faults.Heal();
    SetFileSystem(&faults);
    // Closing may write once more now that writes succeed. The first three records must survive
    // that, and a fourth is allowed.
    CloseAllAreas();
    std::vector<int32_t> afterClose = SongsOnDisk();
    // ASSERT, because the range below would run past the end of a shorter list.
    ASSERT_GE(afterClose.size(), 3u) << c.what;
    EXPECT_EQ(std::vector<int32_t>(afterClose.begin(), afterClose.begin() + 3),
              (std::vector<int32_t>{1, 2, 3}))
        << c.what;
  }
}

TEST_F(WriteFault, FailingReadIsAnEngineError) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  CloseDbf();
  FaultFileSystem faults(DefaultFileSystem());
  SetFileSystem(&faults);
  USE(Path("CD2"), &song_, sizeof song_);
  // Set only after USE, so that opening the table succeeds.
  faults.FailReads(true);
  // The unary plus turns both lambdas into plain function pointers, giving the list one element
  // type. The error may come from the call itself or from the USE after it.
  for (auto read : {+[] { Search("B", 4, true); }, +[] { USE("", nullptr, 0); }}) {
    try {
      read();
      USE(Path("CD2"), &song_, sizeof song_);
      FAIL();
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), kErrDiskRead);
    }
  }
}

}  // namespace
}  // namespace kavelo
