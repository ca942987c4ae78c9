// Loading the module of the disc libraries: where it is looked for, the table it hands out,
// and the German message for a module that is missing or is no module.

#include "disc/media_calls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kavelo {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) {
  // find returns npos when the part does not occur; an empty part would count as found.
  return text.find(part) != std::string::npos;
}

TEST(MediaCalls, TheModuleIsLookedForBesideTheProgramThenInTheInstalledFolder) {
  // The installed folder is the architecture's private one where the build knows it.
  const std::string folder = kInstalledMediaFolder;
  // The folder is relative to the program's own directory. The substr(2) calls below rely on the
  // leading "..", hence the ASSERT.
  ASSERT_TRUE(folder.starts_with("../lib/") && folder.ends_with("/kavelo")) << folder;
  // Dropping the two dots resolves the step up by hand: from /usr/bin, "../lib/x/kavelo" becomes
  // "/usr" + "/lib/x/kavelo".
  const std::string installed = "/usr" + folder.substr(2) + "/kavelo-media.so";
  EXPECT_EQ(MediaModuleCandidates("/usr/bin/kavelo"),
            (std::vector<std::string>{"/usr/bin/kavelo-media.so", installed}));
  EXPECT_EQ(MediaModuleCandidates("/opt/k/build/test_disc"),
            (std::vector<std::string>{"/opt/k/build/kavelo-media.so",
                                      "/opt/k" + folder.substr(2) + "/kavelo-media.so"}));
  // Without a program path there is nothing to look beside, so the list is empty; loading from an
  // empty list is the first case of the last test.
  EXPECT_TRUE(MediaModuleCandidates("").empty());
}

TEST(MediaCalls, TheBuiltModuleHandsOutTheTableOfThisBuild) {
  std::string why;
  // The first candidate does not exist, so success also shows that the loader goes on to the next
  // one.
  const MediaCalls* calls = LoadMediaModule(
      {"/nonexistent/kavelo-media.so", std::string(KAVELO_BUILD_DIR) + "/kavelo-media.so"}, &why);
  ASSERT_NE(calls, nullptr) << why;
  EXPECT_EQ(calls->layout, kMediaCallsLayout);
  EXPECT_STREQ(calls->version, KAVELO_VERSION);
  DiscIds ids;
  DiscToc toc{1, {150, 17000}, 40000};
  EXPECT_TRUE(calls->computeDiscIds(toc, &ids, &why)) << why;
  EXPECT_EQ(ids.freedb.size(), 8u);
  // Compares addresses: the regular search must end at the very table loaded above.
  EXPECT_EQ(MediaLibraries(&why), calls) << "the tests find the module beside them";
}

TEST(MediaCalls, AMissingOrBrokenModuleIsRefusedWithWhatToDo) {
  const fs::path folder =
      fs::temp_directory_path() / ("kavelo-media-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string notAModule = (folder / "kavelo-media.so").string();
  // The file exists but is plain text, so it is found and then fails to load, unlike the missing
  // one.
  std::ofstream(notAModule) << "kein ELF";
  struct Case {
    std::vector<std::string> candidates;
    std::string reason;
  };
  // The reasons differ by stage: no candidates, no file found, a file that cannot be loaded, and a
  // module that loads but whose table has another layout.
  const Case cases[] = {
      {{}, "(Programmordner unbekannt)"},
      {{(folder / "fehlt.so").string()},
       "(weder neben dem Programm noch in " + std::string(kInstalledMediaFolder) + ")"},
      {{notAModule}, "(" + notAModule + ": "},
      {{std::string(KAVELO_BUILD_DIR) + "/foreign-media.so"},
       "(" + std::string(KAVELO_BUILD_DIR) + "/foreign-media.so ist von einer anderen Fassung)"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(LoadMediaModule(c.candidates, &why), nullptr) << c.reason;
    EXPECT_TRUE(Has(why, "Das Modul kavelo-media.so fehlt oder ist nicht zu laden ")) << why;
    EXPECT_TRUE(Has(why, c.reason)) << why;
    EXPECT_TRUE(Has(why, "CD einlesen")) << why;
    EXPECT_TRUE(Has(why, "Kavelo neu installieren.")) << why;
  }
  // Reached even after a failed check, because the loop uses only EXPECT, which does not leave the
  // test.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kavelo
