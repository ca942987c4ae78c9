// The table of contents and the catalogue number of BIN/CUE images as the disc reader takes
// them from libcdio, and the identifiers computed from them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "disc/disc_reader.h"
#include "disc/toc_image.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

class DiscImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID and the test name make the folder unique, so images of tests running side by
    // side do not overwrite each other.
    dir_ = fs::temp_directory_path() /
           ("kavelo-image-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // WriteTocImage gets the bare name and the reader the .cue path, so both must be given the same
  // name.
  std::string Cue(const std::string& name) const { return (dir_ / (name + ".cue")).string(); }
  fs::path dir_;
};

TEST_F(DiscImageTest, GuanoApesImageGivesThePublishedIdentifiersAndItsCatalogueNumber) {
  test::WriteTocImage(dir_, "guano", test::kGuanoApesOffsets, test::kGuanoApesLeadOut,
                      "0724384260927");
  // A sparse file: an hour of audio takes (nearly) no blocks.
  struct stat bin {};
  ASSERT_EQ(::stat((dir_ / "guano.bin").c_str(), &bin), 0);
  // st_blocks counts units of 512 bytes actually allocated, unlike st_size, so this checks that
  // under 1 MiB is really used on disk.
  EXPECT_LT(bin.st_blocks * 512, 1 << 20);
  DiscRead disc = ReadDisc(Cue("guano"));
  ASSERT_TRUE(disc.read.ok) << disc.read.error.message;
  EXPECT_EQ(disc.toc.firstTrack, 1);
  EXPECT_EQ(disc.toc.offsets, test::kGuanoApesOffsets);
  EXPECT_EQ(disc.toc.leadOut, test::kGuanoApesLeadOut);
  EXPECT_EQ(disc.mcn, "0724384260927");
  DiscIds ids;
  std::string why;
  // Computes the identifiers from the table just read, not from the constants, so image, reader
  // and algorithms are checked as one chain.
  ASSERT_TRUE(ComputeDiscIds(disc.toc, &ids, &why)) << why;
  EXPECT_EQ(ids.freedb, "b60d770f");
  EXPECT_EQ(ids.musicBrainz, "TqvKjMu7dMliSfmVEBtrL7sBSno-");
  ASSERT_EQ(disc.read.cds.size(), 1u);
  EXPECT_EQ(disc.read.cds[0].songs.size(), 15u);
  // 17360 frames at 75 a second come to 231 whole seconds, which is 3:51.
  EXPECT_EQ(disc.read.cds[0].songs[0].dauer, "3:51");  // (17510 - 150) / 75 s
}

TEST_F(DiscImageTest, ImagesWithoutOrWithAnEmptyCatalogueNumberHaveNone) {
  const struct {
    const char* name;
    // An empty text and thirteen zeros must both end up as an empty mcn.
    const char* catalogue;
  } cases[] = {{"ohne", ""}, {"nullen", "0000000000000"}};
  for (const auto& c : cases) {
    test::WriteTocImage(dir_, c.name, {150, 9000}, 20000, c.catalogue);
    DiscRead disc = ReadDisc(Cue(c.name));
    ASSERT_TRUE(disc.read.ok) << c.name << ": " << disc.read.error.message;
    EXPECT_EQ(disc.mcn, "") << c.name;
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(disc.toc.offsets, (std::vector<int>{150, 9000})) << c.name;
    EXPECT_EQ(disc.toc.leadOut, 20000) << c.name;
  }
}

TEST_F(DiscImageTest, AMissingImageIsNamed) {
  // No image was written under this name, so the reader has to fail with its own message instead
  // of returning an empty table.
  DiscRead disc = ReadDisc(Cue("fehlt"));
  EXPECT_FALSE(disc.read.ok);
  EXPECT_EQ(disc.read.error.message, "gibt es nicht");
}

}  // namespace
}  // namespace kavelo
