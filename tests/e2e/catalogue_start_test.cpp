// The program on a demo catalogue in a real terminal: start, the first screen, the end by
// Alt-X and by signals, the position kept in CDP.INI, missing index files rebuilt, a second
// copy refused, an engine error at start.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSettingsSize = 145;
constexpr int kDemoCds = 60;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// SavedRecNo, the first four bytes of CDP.INI (little-endian).
int32_t StoredRecNo(const std::string& bytes) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return static_cast<int32_t>(v);
}

void WriteSettings(const std::string& path, int32_t recNo) {
  std::string bytes(kSettingsSize, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((static_cast<uint32_t>(recNo) >> (8 * i)) & 0xFF);
  bytes[133] = 4;
  bytes.replace(134, 4, "#27@");
  bytes[144] = 58;
  std::ofstream(path, std::ios::binary) << bytes;
}

int RunTool(const std::string& args) {
  std::string command = TmuxSession::BuildPath("kavelo-db") + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CatalogueStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    folder_ = fs::temp_directory_path() /
              ("kavelo-start-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    ASSERT_EQ(RunTool("demo " + folder_.string()), 0);
  }
  void TearDown() override { fs::remove_all(folder_); }

  TmuxOptions Program() const {
    TmuxOptions o;
    o.binary = TmuxSession::BuildPath("kavelo");
    o.workDir = folder_.string();
    return o;
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // Waits for the interactive screen: the clock in the top row.
  static bool WaitForMainScreen(TmuxSession& s) {
    std::regex clock(" [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    for (int i = 0; i < 100; ++i) {
      if (std::regex_search(s.Row(0), clock)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path folder_;
};

TEST_F(CatalogueStartTest, StartsAndEndsWithAltXStoringThePosition) {
  TmuxSession s(Program());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  std::string bottom = s.Row(24);
  std::smatch heap;
  ASSERT_TRUE(std::regex_search(bottom, heap, std::regex("[0-9]+ ?$"))) << bottom;
  EXPECT_LE(bottom.size(), 79u) << "heap view ends one column before the edge";
  EXPECT_EQ(ReadAll(File("CDP.INI")), "");  // created empty at start
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  std::string settings = ReadAll(File("CDP.INI"));
  ASSERT_EQ(settings.size(), kSettingsSize);
  EXPECT_EQ(StoredRecNo(settings), 1);
}

TEST_F(CatalogueStartTest, ReturnsToTheStoredRecordLimitedToTheCount) {
  struct Case {
    int32_t stored;
    int32_t after;
  };
  for (Case c : {Case{7, 7}, Case{500, kDemoCds}, Case{0, 1}}) {
    WriteSettings(File("CDP.INI"), c.stored);
    TmuxSession s(Program());
    ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
    s.SendKeys({"M-x"});
    EXPECT_EQ(s.WaitExit(), 0);
    EXPECT_EQ(StoredRecNo(ReadAll(File("CDP.INI"))), c.after) << c.stored;
  }
}

TEST_F(CatalogueStartTest, AShortSettingsFileIsWrittenWholeAtExit) {
  std::ofstream(File("CDP.INI"), std::ios::binary) << "abc";
  TmuxSession s(Program());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_EQ(ReadAll(File("CDP.INI")).size(), kSettingsSize);
}

TEST_F(CatalogueStartTest, ClosingTheTerminalStoresThePositionAsAltXDoes) {
  for (int sig : {SIGHUP, SIGTERM}) {
    WriteSettings(File("CDP.INI"), 9);
    TmuxSession s(Program());
    ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
    ASSERT_TRUE(s.Signal(sig));
    EXPECT_EQ(s.WaitExit(), 128 + sig);
    std::string settings = ReadAll(File("CDP.INI"));
    ASSERT_EQ(settings.size(), kSettingsSize) << sig;
    EXPECT_EQ(StoredRecNo(settings), 9) << sig;
    EXPECT_EQ(RunTool("check " + folder_.string()), 0) << sig;
  }
}

TEST_F(CatalogueStartTest, MissingIndexFilesAreBuiltBehindTheProgressWindow) {
  fs::remove(File("CDNR.IND"));
  fs::remove(File("CDSTITEL.IND"));
  auto untouched = fs::last_write_time(File("CDTITEL.IND"));
  TmuxOptions o = Program();
  o.outputLog = File("screen.log");
  TmuxSession s(o);
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  std::string log = ReadAll(File("screen.log"));
  EXPECT_NE(log.find("Erstelle Index2 Nr"), std::string::npos);
  EXPECT_NE(log.find("Erstelle Index1 Titel"), std::string::npos);
  EXPECT_EQ(log.find("Erstelle Index3 Interpret"), std::string::npos);
  EXPECT_EQ(log.find("GAD-Nr"), std::string::npos);
  EXPECT_TRUE(fs::exists(File("CDNR.IND")));
  EXPECT_TRUE(fs::exists(File("CDSTITEL.IND")));
  EXPECT_EQ(fs::last_write_time(File("CDTITEL.IND")), untouched);
  fs::remove(File("screen.log"));
  EXPECT_EQ(RunTool("check " + folder_.string()), 0);
}

TEST_F(CatalogueStartTest, ASecondCopyInTheSameFolderRefusesAndTouchesNothing) {
  TmuxSession s(Program());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  auto before = fs::last_write_time(File("CD1.DBF"));
  std::string command = "cd " + folder_.string() + " && " + TmuxSession::BuildPath("kavelo") +
                        " </dev/null >/dev/null 2>" + File("second.txt");
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadAll(File("second.txt")).find("schon"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(File("CD1.DBF")), before);
  EXPECT_EQ(ReadAll(File("CDP.INI")), "");
  fs::remove(File("second.txt"));
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(CatalogueStartTest, AMissingTableIsTheEnginesErrorAndItsNumberTheExitCode) {
  fs::remove(File("CD2.DBF"));
  TmuxSession s(Program());
  ASSERT_TRUE(s.WaitForText("Programmhalt.")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Weiter: Taste"));
  s.SendKeys({"Enter"});
  EXPECT_EQ(s.WaitExit(), 2);
  EXPECT_FALSE(fs::exists(File("CDP.INI")));
}

}  // namespace
}  // namespace kavelo::e2e
