/*
 * Checks that the file system finds a file under a DOS name spelled in another case, for looking
 * up, opening, renaming and erasing. Each test works on real files in its own temporary folder and
 * expects a file system that distinguishes case.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kavelo {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kavelo-fs-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const std::string& name) { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(PosixFileSystemTest, DosNamesFindTheFileInAnotherCase) {
  std::ofstream(P("cd1.dbf")) << "x";
  FileSystem& files = DefaultFileSystem();
  EXPECT_TRUE(files.Exists(P("CD1.DBF")));
  EXPECT_TRUE(files.Exists(P("cd1.dbf")));
  EXPECT_FALSE(files.Exists(P("CD2.DBF")));
  EXPECT_EQ(files.Resolve(P("CD1.DBF")), P("cd1.dbf"));
  // A name that matches no file comes back as given.
  EXPECT_EQ(files.Resolve(P("CD2.DBF")), P("CD2.DBF"));
  int error = 0;
  EXPECT_NE(files.Open(P("CD1.DBF"), OpenMode::kRead, &error), nullptr);
}

TEST_F(PosixFileSystemTest, RenameAndEraseWithTheCaseFallback) {
  std::ofstream(P("cdtsort.dbf")) << "x";
  FileSystem& files = DefaultFileSystem();
  int error = 0;
  // The source is found in another case, while the target gets exactly the spelling asked for.
  ASSERT_TRUE(files.Rename(P("CDTSORT.DBF"), P("CD1.DBF"), &error));
  EXPECT_TRUE(fs::exists(P("CD1.DBF")));
  EXPECT_FALSE(fs::exists(P("cdtsort.dbf")));
  ASSERT_TRUE(files.Remove(P("cd1.dbf"), &error));
  EXPECT_FALSE(fs::exists(P("CD1.DBF")));
  // The file is already gone, so the call fails and reports ENOENT through the error argument.
  EXPECT_FALSE(files.Remove(P("CD1.DBF"), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(files.Rename(P("MISSING.DBF"), P("X.DBF"), &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(PosixFileSystemTest, ExistsIsForFilesOnly) {
  // A folder with a matching name does not count as a file.
  fs::create_directories(P("CD1.DBF"));
  EXPECT_FALSE(DefaultFileSystem().Exists(P("CD1.DBF")));
}

}  // namespace
}  // namespace kavelo
