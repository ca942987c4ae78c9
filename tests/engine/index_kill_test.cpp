// A process killed after APPENDs, before any close, leaves index files that open again:
// with writes going through, every index header on disk matches the table.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/ind_check.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"

namespace kavelo {
namespace {

using IndexKill = IndexTest;

TEST_F(IndexKill, IndexesOpenAfterAKillWithoutClose) {
  constexpr int kRecords = 40;
  MakeSongs("CD2", {});
  WriteEmptyInd("T.IND", 4);
  WriteEmptyInd("N.IND", 5);
  Set_Index_To(TitleKey(), "t nocache", 1);
  Set_Index_To(CdKey(), "n nocache", 2);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Settings().writeThrough = true;
    for (int i = kRecords; i >= 1; --i) {
      std::string cd = std::to_string(i);
      SetSong(i, std::string(5 - cd.size(), ' ') + cd, "P", "T" + cd);
      Append();
    }
    GO(3);
    song_.Titel = "Zzz";
    REPLACE();
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // This process still holds the files open from before the fork; start from the disk.
  for (int area = 1; area <= kMaxAreas; ++area) AreaIndexes(area).reset();
  CloseAllAreas();
  USE(Path("CD2"), &song_, sizeof song_);
  ASSERT_EQ(RecCount(), kRecords);
  Set_Index_To(TitleKey(), "t nocache", 1);
  Set_Index_To(CdKey(), "n nocache", 2);
  EXPECT_TRUE(CheckOpenIndex(Slots(), 1, kRecords, nullptr).Sound());
  EXPECT_TRUE(CheckOpenIndex(Slots(), 2, kRecords, nullptr).Sound());
  FIND("Zzz");
  EXPECT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), 3);
}

}  // namespace
}  // namespace kavelo
