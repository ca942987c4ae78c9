/*
 * Checks where HelpFileName looks for CDHELP.HLP and which place wins when several have one. Each
 * test lays out executables and help files in a temporary tree, with work/ as the current
 * directory. Under the DOS version set by UseDos2 the executable is looked for along PATH, so a
 * test can place it freely. The environment, the current directory and the DOS version belong to
 * the whole process and are put back after each test.
 */
#include "app/help_file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_services.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// A temporary tree: work/ is the current directory, bin/ and tools/ hold executables.
class HelpFileNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kavelo_help_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A tree left by an aborted run under the same name would add files the test does not expect.
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "tools");
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "work");
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
  }
  void TearDown() override {
    ResetDosVersion();
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }
  void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
  void UseDos2(const std::string& path) {
    SetDosVersion({2, 11});
    ::setenv("PATH", path.c_str(), 1);
  }

  fs::path root_;
  fs::path oldCwd_;
  std::string oldPath_;
};

TEST_F(HelpFileNameTest, NoHelpFileGivesEmpty) {
  // The executable in bin/ (found along PATH) has no help file anywhere near it.
  Touch(root_ / "bin" / "TONIX.EXE");
  UseDos2((root_ / "bin").string());
  EXPECT_EQ(HelpFileName(), "");
}

TEST_F(HelpFileNameTest, InstalledLayoutAfterTheExecutablesFolder) {
  Touch(root_ / "bin" / "TONIX.EXE");
  UseDos2((root_ / "bin").string());
  fs::create_directories(root_ / "share" / "kavelo");
  Touch(root_ / "share" / "kavelo" / "CDHELP.HLP");
  // The result keeps the "../" as it was joined, so the expected path is built the same way. A
  // help file put beside the executable then wins over the installed one.
  EXPECT_EQ(HelpFileName(), (root_ / "bin" / "../share/kavelo" / "CDHELP.HLP").string());
  Touch(root_ / "bin" / "CDHELP.HLP");
  EXPECT_EQ(HelpFileName(), (root_ / "bin" / "CDHELP.HLP").string());
}

TEST_F(HelpFileNameTest, CurrentDirectoryComesFirst) {
  Touch(root_ / "work" / "CDHELP.HLP");
  EXPECT_EQ(HelpFileName(), "CDHELP.HLP");
}

TEST_F(HelpFileNameTest, BesideTheExecutable) {
  // The test program's own folder plays the executable's folder.
  fs::path besides = fs::path(OwnExecutablePath()).parent_path() / "CDHELP.HLP";
  // A help file that was already there is used as it is and not deleted; only one made here is
  // removed again.
  bool made = !fs::exists(besides);
  if (made) Touch(besides);
  std::string found = HelpFileName();
  if (made) fs::remove(besides);
  EXPECT_EQ(found, besides.string());
}

TEST_F(HelpFileNameTest, Dos2FindsTheExecutableAlongPath) {
  Touch(root_ / "tools" / "TONIX.EXE");
  Touch(root_ / "tools" / "CDHELP.HLP");
  // The first folder on PATH, bin/, holds no executable, so the search has to go on past the
  // semicolon to tools/.
  UseDos2((root_ / "bin").string() + ";" + (root_ / "tools").string());
  EXPECT_EQ(HelpFileName(), (root_ / "tools" / "CDHELP.HLP").string());
}

TEST_F(HelpFileNameTest, Dos2WithoutTheExecutableSearchesTheCurrentDirectoryAlone) {
  // The help file lies in a folder on PATH, but without the executable there the folder does not
  // count.
  Touch(root_ / "tools" / "CDHELP.HLP");
  UseDos2((root_ / "tools").string());
  EXPECT_EQ(HelpFileName(), "");
  Touch(root_ / "work" / "CDHELP.HLP");
  EXPECT_EQ(HelpFileName(), "CDHELP.HLP");
}

TEST_F(HelpFileNameTest, Dos2CurrentDirectoryBeforeTheExecutablesFolder) {
  Touch(root_ / "tools" / "TONIX.EXE");
  Touch(root_ / "tools" / "CDHELP.HLP");
  // The name is found in lower case too and returned as it is spelled on disk. It also wins over
  // the file beside the executable.
  Touch(root_ / "work" / "cdhelp.hlp");
  UseDos2((root_ / "tools").string());
  EXPECT_EQ(HelpFileName(), "cdhelp.hlp");
}

}  // namespace
}  // namespace kavelo
