/*
 * Runs the default file system against real files in a temporary folder, checking each result
 * through std::filesystem instead of the interface under test. The fixture gives every test an
 * empty folder, and P turns a bare name into a full path in it. The tests cover finding names in
 * another case, creating files where links stand, and taking over permissions.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // A process number can come round again, so a folder left by a run that was stopped is emptied
    // first.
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
  // A name with no match in any case comes back unchanged.
  EXPECT_EQ(files.Resolve(P("CD2.DBF")), P("CD2.DBF"));
  int error = 0;
  EXPECT_NE(files.Open(P("CD1.DBF"), OpenMode::kRead, &error), nullptr);
}

TEST_F(PosixFileSystemTest, RenameAndEraseWithTheCaseFallback) {
  std::ofstream(P("cdtsort.dbf")) << "x";
  FileSystem& files = DefaultFileSystem();
  int error = 0;
  ASSERT_TRUE(files.Rename(P("CDTSORT.DBF"), P("CD1.DBF"), &error));
  EXPECT_TRUE(fs::exists(P("CD1.DBF")));
  EXPECT_FALSE(fs::exists(P("cdtsort.dbf")));
  // The file is now CD1.DBF on the disk, so this removal has to find it through the other case.
  ASSERT_TRUE(files.Remove(P("cd1.dbf"), &error));
  EXPECT_FALSE(fs::exists(P("CD1.DBF")));
  EXPECT_FALSE(files.Remove(P("CD1.DBF"), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(files.Rename(P("MISSING.DBF"), P("X.DBF"), &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(PosixFileSystemTest, ExistsIsForFilesOnly) {
  fs::create_directories(P("CD1.DBF"));
  EXPECT_FALSE(DefaultFileSystem().Exists(P("CD1.DBF")));
}

TEST_F(PosixFileSystemTest, ACreatedNewFileIsTheOwnersAloneAndNeverALinksTarget) {
  std::ofstream(P("ziel")) << "Ziel";
  fs::create_symlink(P("ziel"), P("link.$$$"));
  // This link's target is missing; a create that followed the link would make fehlt, which the
  // checks below would see.
  fs::create_symlink(P("fehlt"), P("lose.$$$"));
  FileSystem& files = DefaultFileSystem();
  int error = 0;
  for (const char* name : {"link.$$$", "lose.$$$"}) {
    EXPECT_EQ(files.Open(P(name), OpenMode::kCreateNew, &error), nullptr) << name;
    EXPECT_EQ(error, EEXIST) << name;
  }
  EXPECT_FALSE(fs::exists(P("fehlt")));
  // Unlike kCreateNew, CreateFreshFile succeeds where a link stands and puts a regular file in its
  // place.
  for (const char* name : {"link.$$$", "lose.$$$", "neu.$$$"}) {
    std::unique_ptr<File> file = CreateFreshFile(P(name), &error);
    ASSERT_NE(file, nullptr) << name;
    ASSERT_TRUE(file->WriteAt(0, "neu", 3));
    EXPECT_FALSE(fs::is_symlink(P(name))) << name;
    EXPECT_EQ(fs::status(P(name)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  std::ifstream in(P("ziel"));
  std::string target;
  in >> target;
  EXPECT_EQ(target, "Ziel");
  EXPECT_FALSE(fs::exists(P("fehlt")));
}

TEST_F(PosixFileSystemTest, AttributesAreTakenOverOrTheNewFilesDefault) {
  FileSystem& files = DefaultFileSystem();
  std::ofstream(P("alt")) << "x";
  std::ofstream(P("neu")) << "y";
  fs::permissions(P("alt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::permissions(P("neu"), fs::perms::owner_read | fs::perms::owner_write);
  int error = 0;
  ASSERT_TRUE(files.KeepAttributes(P("neu"), P("alt"), &error));
  EXPECT_EQ(fs::status(P("neu")).permissions(), fs::status(P("alt")).permissions());
  // umask can only be read by setting it, so the second call puts the old value back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_TRUE(files.KeepAttributes(P("neu"), P("fehlt"), &error));
  // With a mask of 022 this is 0644, which differs from the 0640 taken over from alt above.
  EXPECT_EQ(static_cast<mode_t>(fs::status(P("neu")).permissions()), 0666 & ~mask);
}

}  // namespace
}  // namespace kavelo
