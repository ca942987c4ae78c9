/*
 * Checks the file searches, the settable DOS version and the path of the running program. The
 * search tests work in a temporary tree whose work folder is the current directory, because the
 * searches look there before any listed folder.
 */
#include "platform/dos_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/program_state.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// A temporary folder that is the current directory while the test runs.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    // The process id keeps test programs running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("kavelo-dos-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin1");
    fs::create_directories(root_ / "bin2");
    fs::create_directories(root_ / "work");
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // The old directory comes back first, so the process does not stand in a folder that is being
    // removed.
    fs::current_path(old_);
    fs::remove_all(root_);
    ResetProgramState();
  }
  void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  fs::path old_;
  fs::path root_;
};

TEST_F(InTempDir, FileSearchLooksInTheCurrentDirectoryFirstThenAlongTheList) {
  std::string bin1 = (root_ / "bin1").string();
  std::string bin2 = (root_ / "bin2").string();
  // The second folder ends in a slash, yet the path found has just one before the file name.
  std::string list = bin1 + ":" + bin2 + "/";
  EXPECT_EQ(FileSearch("TONIX.EXE", list), "");
  Touch(root_ / "bin2" / "TONIX.EXE");
  EXPECT_EQ(FileSearch("TONIX.EXE", list), bin2 + "/TONIX.EXE");
  Touch(root_ / "bin1" / "tonix.exe");  // the DOS name finds the lower-case file
  EXPECT_EQ(FileSearch("TONIX.EXE", list), bin1 + "/tonix.exe");
  // Semicolons separate folders too, and empty entries are skipped. With the order turned round,
  // bin2 wins.
  EXPECT_EQ(FileSearch("TONIX.EXE", ";;" + bin2 + ";" + bin1), bin2 + "/TONIX.EXE");
  Touch(root_ / "work" / "TONIX.EXE");
  // A file in the current directory is returned as a bare name, without a folder.
  EXPECT_EQ(FileSearch("TONIX.EXE", list), "TONIX.EXE");
  EXPECT_EQ(FileSearch("", list), "");
}

TEST_F(InTempDir, SearchBesideAFolderTakesItsNameWhole) {
  // The name holds both list separators, so FileSearch would split it.
  fs::path odd = root_ / "CDs: Sammlung;alt";
  fs::create_directories(odd);
  Touch(odd / "CDHELP.HLP");
  EXPECT_EQ(FileSearchBeside("CDHELP.HLP", odd.string()), (odd / "CDHELP.HLP").string());
  EXPECT_EQ(FileSearchBeside("CDHELP.HLP", (root_ / "bin1").string()), "");
  Touch(root_ / "work" / "cdhelp.hlp");  // the current directory comes first
  EXPECT_EQ(FileSearchBeside("CDHELP.HLP", odd.string()), "cdhelp.hlp");
}

TEST_F(InTempDir, FileSearchFindsFilesNotFolders) {
  fs::create_directories(root_ / "bin1" / "CDHELP.HLP");
  EXPECT_EQ(FileSearch("CDHELP.HLP", (root_ / "bin1").string()), "");
}

TEST(DosServices, VersionIsSevenUnlessATestSetsIt) {
  EXPECT_EQ(DosVersion(), (DosVersionNumber{7, 0}));
  SetDosVersion({2, 11});
  EXPECT_EQ(DosVersion().major, 2);
  EXPECT_EQ(DosVersion().minor, 11);
  ResetProgramState();
  EXPECT_EQ(DosVersion(), (DosVersionNumber{7, 0}));
}

TEST(DosServices, OwnPathIsTheRunningExecutable) {
  std::string own = OwnExecutablePath();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), '/');
  // The expected name is that of the test binary, so renaming that target breaks this test.
  EXPECT_EQ(fs::path(own).filename(), "test_platform");
  EXPECT_TRUE(fs::exists(own));
}

}  // namespace
}  // namespace kavelo
