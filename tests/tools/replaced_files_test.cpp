// The files that the commands write beside the catalogue's files and rename over them, or
// use for a while and remove: a link left at such a name (by another user of a shared
// folder, or planted) is never written through, and a replaced file keeps the permission
// bits, owner and group it had.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/build_work_file.h"
#include "engine/commit_file.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/journaled_changes.h"
#include "store/reorganise.h"
#include "store/settings_file.h"
#include "store/song_fixture.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

struct Operation {
  const char* name;
  std::function<int()> run;  // the tool's exit code
};

// The operations a user runs on the catalogue, each as a process of its own would.
std::vector<Operation> Operations() {
  auto inCatalogue = [](std::function<void()> change) {
    return [change] {
      ResetProgramState();
      OpenCatalogue();
      change();
      CloseAllAreas();
      return kToolOk;
    };
  };
  return {
      {"check",
       [] {
         ResetProgramState();
         return CheckCommand();
       }},
      {"reindex",
       [] {
         ResetProgramState();
         return ReindexCommand();
       }},
      {"delete", inCatalogue([] { DeleteCdWithSongs(2); })},
      {"reorganisation", inCatalogue([] { Reorganise(); })},
      {"exit", inCatalogue([] {
         SettingsFile(true);
         CatalogSettings().SavedRecNo = 3;
         SettingsFile(false);
       })},
  };
}

class ReplacedFilesTest : public SongTest {
 protected:
  // Five CDs out of number order, each with a song, their index files and CDP.INI.
  void SetUp() override {
    SongTest::SetUp();
    OpenAll();
    for (int nr : {5, 3, 1, 4, 2}) {
      AddCd(nr, "CD " + std::to_string(nr));
      AddSong(nr, 1, "Song " + std::to_string(nr));
    }
    SettingsFile(true);
    SettingsFile(false);
    CloseAllAreas();
  }

  // Every name that a command writes for a while beside the catalogue's files.
  static std::vector<std::string> TemporaryNames() {
    std::vector<std::string> names = {
        kWorkFileName, kJournalTempName, "CDP.INI.$$$", std::string(kCommitFileName) + ".$$$",
        "CDTSort.DBF", "CDSort.DBF",     "CD1.$$$",     "CD2.$$$",
        "CDGAD.$$$"};
    for (const char* table : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
      names.push_back(std::string(table) + kReplaceSuffix);
      names.push_back(UpkeepMarkerName(table));
    }
    for (const CatalogIndex& index : CatalogIndexes()) {
      names.push_back(std::string(index.fileName) + ".$$$");
    }
    // The work files of the builds that run beside the first one.
    for (int n = 1; n < static_cast<int>(CatalogIndexes().size()); ++n) {
      names.push_back(WorkFileName(n));
    }
    return names;
  }

  // The catalogue's own files.
  static std::vector<std::string> CatalogueFiles() {
    std::vector<std::string> names = {"CD1.DBF", "CD2.DBF", "CDGAD.DBF", "CDP.INI"};
    for (const CatalogIndex& index : CatalogIndexes()) names.push_back(index.fileName);
    return names;
  }
};

TEST_F(ReplacedFilesTest, ALinkAtATemporaryNameLeavesItsTargetUnchanged) {
  const testing::TempFolder elsewhere;
  for (const Operation& op : Operations()) {
    std::map<std::string, std::string> targets;
    for (const std::string& name : TemporaryNames()) {
      const std::string target = elsewhere.Path() + "/" + name + ".ziel";
      testing::WriteWholeFile(target, "nicht anfassen: " + name);
      targets[name] = target;
      fs::remove(name);
      fs::create_symlink(target, name);
    }
    op.run();
    for (const auto& [name, target] : targets) {
      EXPECT_EQ(testing::ReadWholeFile(target), "nicht anfassen: " + name)
          << op.name << " wrote through a link at " << name;
      std::error_code ignored;
      if (fs::is_symlink(name)) fs::remove(name);
    }
    EXPECT_EQ(op.run(), kToolOk) << op.name << " without the links";
  }
}

TEST_F(ReplacedFilesTest, TheWorkFileOfACheckIsMadeAfreshInTheTemporaryFolder) {
  const testing::TempFolder temporary;
  ::setenv("TMPDIR", temporary.Path().c_str(), 1);
  Settings().readOnly = true;
  const std::string first = WorkFilePath();
  const std::string second = WorkFilePath();
  EXPECT_NE(first, second) << "a part of the name is chosen at random";
  EXPECT_EQ(fs::path(first).parent_path(), fs::path(temporary.Path()));
  EXPECT_NE(first.find("kavelo-" + std::to_string(::getpid()) + "-"), std::string::npos);
  {
    BuildWorkFile work("CDNR.IND");
    const char bytes[] = "Paare";
    work.Write(0, bytes, sizeof bytes);
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(temporary.Path())) made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u);
    struct stat st;
    ASSERT_EQ(::lstat(made[0].c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_TRUE(fs::is_empty(temporary.Path())) << "removed when the build ends";
  Settings().readOnly = false;
  ::unsetenv("TMPDIR");
}

TEST_F(ReplacedFilesTest, ReplacedFilesKeepTheirModeOwnerAndGroup) {
  // Another group than the process's own, which the super-user may give; others keep the
  // process's group and still see the permission bits kept.
  gid_t group = ::getegid();
  if (::geteuid() == 0) {
    if (const struct group* nogroup = ::getgrnam("nogroup")) group = nogroup->gr_gid;
  }
  for (const Operation& op : Operations()) {
    std::map<std::string, mode_t> modes;
    mode_t mode = 0640;
    for (const std::string& name : CatalogueFiles()) {
      ASSERT_EQ(::chmod(name.c_str(), mode), 0) << name;
      ASSERT_EQ(::chown(name.c_str(), static_cast<uid_t>(-1), group), 0) << name;
      modes[name] = mode;
      mode = mode == 0640 ? 0600 : 0640;
    }
    ASSERT_EQ(op.run(), kToolOk) << op.name;
    for (const auto& [name, kept] : modes) {
      struct stat st;
      ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 07777, kept) << op.name << ": " << name;
      EXPECT_EQ(st.st_gid, group) << op.name << ": " << name;
    }
  }
}

}  // namespace
}  // namespace kavelo
