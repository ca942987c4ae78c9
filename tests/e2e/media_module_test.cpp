// The disc libraries live in the module kavelo-media.so, not in the programs: the programs
// link none of them; kavelo-db finds the module beside itself and in its installed folder (the
// installed layout); without it, the commands that need it say what is missing and what to
// do, and every other command works as before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "disc/media_calls.h"
#include "disc/toc_image.h"
#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Checks with readelf which libraries the built programs name, then runs a copy of kavelo-db in a
// temporary folder tree, where the module is absent unless a test puts it there. SetUp builds the
// tree and its input files, Run starts the copy through the shell, and the tests judge exit code,
// error text and output. Has is the substring check they share.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(MediaModule, TheProgramsLinkNoneOfTheDiscLibraries) {
  for (const char* program : {"kavelo", "kavelo-db"}) {
    int code = -1;
    // The exit code is that of grep, the last command in the pipe: 0 means at least one NEEDED
    // line was found.
    const std::string needed =
        CommandOutput("readelf -d " + TmuxSession::BuildPath(program) + " | grep NEEDED", &code);
    ASSERT_EQ(code, 0) << program;
    // Shows that the listing is real; on empty text the absence checks below would pass without
    // proving anything.
    EXPECT_TRUE(Has(needed, "libc.so")) << needed;
    for (const char* library : {"libcurl", "libicu", "libdiscid", "libcdio", "libcue", "libtag"}) {
      EXPECT_FALSE(Has(needed, library)) << program << " " << library << "\n" << needed;
    }
  }
}

class MediaModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() /
            ("kavelo-module-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "in" / "ripped");
    // Copied out of the build folder, so that a module built there does not lie beside the
    // program.
    fs::copy_file(TmuxSession::BuildPath("kavelo-db"), root_ / "bin" / "kavelo-db");
    test::WriteTocImage(root_ / "in", "guano", test::kGuanoApesOffsets, test::kGuanoApesLeadOut);
    fs::copy_file(std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/csv/english.csv",
                  root_ / "in" / "cds.csv");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The copied kavelo-db in the folder of the test's inputs, without settings.
  ToolRun Run(const std::string& args) {
    // The inputs can be named relative to their folder, and with /dev/null as input a command that
    // reads stdin gets end of file instead of waiting.
    return RunCaught("cd " + (root_ / "in").string() +
                         " && XDG_CONFIG_HOME=" + (root_ / "config").string() + " " +
                         (root_ / "bin" / "kavelo-db").string() + " " + args + " </dev/null",
                     (root_ / "tool").string());
  }
  std::string Cat() const { return (root_ / "cat").string(); }
  fs::path root_;
};

TEST_F(MediaModuleTest, WithoutTheModuleTheDiscCommandsSayWhatIsMissing) {
  // The catalogue exists beforehand, so its absence cannot be why the commands below fail.
  ASSERT_EQ(Run("create " + Cat()).code, 0);
  for (const std::string& args :
       {std::string("discid guano.cue"), "read-cd " + Cat() + " guano.cue",
        "import-cue " + Cat() + " guano.cue", "import-files " + Cat() + " ripped"}) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.code, 1) << args;
    EXPECT_TRUE(Has(run.err, "Das Modul kavelo-media.so fehlt oder ist nicht zu laden"))
        << args << "\n"
        << run.err;
    EXPECT_TRUE(Has(run.err, "Kavelo neu")) << args << "\n" << run.err;
  }
}

TEST_F(MediaModuleTest, WithoutTheModuleTheOtherCommandsWork) {
  // The order matters: demo makes the catalogue that the later commands work on, and export writes
  // the out.csv read after the loop.
  for (const std::string& args :
       {"demo " + Cat() + " 5", "import-csv " + Cat() + " cds.csv", "check " + Cat(),
        "reindex " + Cat(), "stats " + Cat(), "export " + Cat() + " --csv out.csv"}) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.code, 0) << args << "\n" << run.err;
    EXPECT_FALSE(Has(run.err, "kavelo-media.so")) << args << "\n" << run.err;
  }
  EXPECT_TRUE(Has(ReadAll((root_ / "in" / "out.csv").string()), "Careless Whisper"));
}

TEST_F(MediaModuleTest, TheModuleIsFoundInTheInstalledLayout) {
  const fs::path installed = root_ / "bin" / kInstalledMediaFolder;
  fs::create_directories(installed);
  fs::copy_file(TmuxSession::BuildPath("kavelo-media.so"), installed / "kavelo-media.so");
  ToolRun run = Run("discid guano.cue");
  EXPECT_EQ(run.code, 0) << run.err;
  // In a CDDB ID the last byte is the track count and the two before it the length in seconds: 0f
  // is 15 tracks, 0d77 is 3447 seconds.
  EXPECT_TRUE(Has(run.out, "CDDB-ID: b60d770f")) << run.out;
}

}  // namespace
}  // namespace kavelo::e2e
