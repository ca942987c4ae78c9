// The program on a demo catalogue in a real terminal: start, the first screen, the end by
// Alt-X and by signals, the position kept in CDP.INI, missing index files rebuilt, a second
// copy refused, an engine error at start.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the program on a fresh demo folder and judges it by its screen, its exit code and the files
// it leaves. The fixture makes the folder with kavelo-db, Program points a session at it, and
// WaitForMainScreen brings the session past the about box, which has to be closed before other
// keys count. Several tests alter CDP.INI, a table or an index before the start, and the result is
// read only after WaitExit, because the position is stored as the program ends. The check command
// then tells whether the catalogue is still consistent.
constexpr std::size_t kSettingsSize = 145;
// SetUp passes no count to the demo command, so this must equal the number it creates by default;
// the stored position 500 is expected to come back as this value.
constexpr int kDemoCds = 60;

// SavedRecNo, the first four bytes of CDP.INI (little-endian).
int32_t StoredRecNo(const std::string& bytes) {
  // Needs at least four bytes. Each goes through uint8_t so that a value above 127 is not
  // sign-extended over the others, and the sum is unsigned so that the top byte can be shifted: F4
  // 01 00 00 gives 500.
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// Writes a file of full length that differs between calls only in the record number.
void WriteSettings(const std::string& path, int32_t recNo) {
  std::string bytes(kSettingsSize, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((static_cast<uint32_t>(recNo) >> (8 * i)) & 0xFF);
  bytes[133] = 4;
  // Replaces four bytes by four, so the length stays at kSettingsSize.
  bytes.replace(134, 4, "#27@");
  bytes[144] = 58;
  std::ofstream(path, std::ios::binary) << bytes;
}

int RunTool(const std::string& args) {
  std::string command = TmuxSession::BuildPath("kavelo-db") + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  // system returns a wait status, not the exit code. A tool ended by a signal gives -1, which
  // differs from any real exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CatalogueStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    // Process number and test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() /
              ("kavelo-start-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same number may have left a folder behind.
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

  // Everything the program wrote to the terminal from its start to Alt-X at the main screen
  // (the log is not left in the catalogue folder).
  std::string ScreenOfAStartAndQuit() {
    TmuxOptions o = Program();
    // The log's name is built from the folder's, so it is as unique as the folder.
    o.outputLog = (folder_.parent_path() / (folder_.filename().string() + ".log")).string();
    {
      // The inner block destroys the session before the log is read.
      TmuxSession s(o);
      EXPECT_TRUE(WaitForMainScreen(s)) << s.Screen();
      s.SendKeys({"M-x"});
      EXPECT_EQ(s.WaitExit(), 0);
    }
    const std::string log = ReadAll(o.outputLog);
    fs::remove(o.outputLog);
    return log;
  }

  // Waits for the clock in the top row.
  static bool WaitForClock(TmuxSession& s) {
    std::regex clock(" [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    // The row is fetched again at each poll, so the wait ends as soon as the clock is drawn.
    return PollUntil(TmuxSession::kDefaultTimeoutMs,
                     [&] { return std::regex_search(s.Row(0), clock); });
  }

  // Waits for the about box of the start, closes it with key and waits until it is gone.
  static bool CloseAboutBox(TmuxSession& s, const std::string& key) {
    // The version text serves as the sign of the box: its presence means open, its absence closed.
    // If it never appears, no key is sent.
    if (!s.WaitForText("Kavelo V.1.21")) return false;
    s.SendKeys({key});
    return s.WaitForTextGone("Kavelo V.1.21");
  }

  // The interactive screen after the about box was closed with Enter.
  static bool WaitForMainScreen(TmuxSession& s) {
    return WaitForClock(s) && CloseAboutBox(s, "Enter");
  }

  fs::path folder_;
};

TEST_F(CatalogueStartTest, StartsWithTheAboutBoxOverMenuBarStatusLineClockAndHeap) {
  // Either key must close the box, and each gets a program start of its own.
  for (const char* key : {"Enter", "Escape"}) {
    TmuxSession s(Program());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(WaitForClock(s)) << s.Screen();
    ASSERT_TRUE(s.WaitForText("Kavelo V.1.21")) << s.Screen();
    std::string screen = s.Screen();
    EXPECT_NE(screen.find(" Info "), std::string::npos) << screen;
    EXPECT_NE(screen.find("CD - Verwaltung"), std::string::npos) << screen;
    EXPECT_NE(screen.find("OK"), std::string::npos) << screen;
    EXPECT_NE(s.Row(0).find("Bearbeiten"), std::string::npos) << screen;
    EXPECT_NE(s.Row(24).find("Alt-X Ende"), std::string::npos) << screen;
    // Both lines centred in the box: as many columns to their left as to their right.
    for (const std::string text : {"Kavelo V.1.21", "CD - Verwaltung"}) {
      for (int y = 0; y < 25; ++y) {
        std::string row = s.Row(y);
        std::size_t at = row.find(text);
        if (at == std::string::npos) continue;
        // Looks for the nearest border on either side of the text, so other frames further out in
        // the row do not matter.
        std::size_t left = row.rfind("║", at);
        std::size_t right = row.find("║", at);
        ASSERT_NE(left, std::string::npos);
        ASSERT_NE(right, std::string::npos);
        // The border character takes several bytes and rfind gives its first, so its length is
        // subtracted to count only the columns between border and text.
        long before = static_cast<long>(at - left - std::string("║").size());
        long after = static_cast<long>(right - at - text.size());
        // An odd number of free columns cannot be halved: 17 split into 8 and 9 is still centred.
        EXPECT_LE(std::labs(before - after), 1) << row;
      }
    }
    ASSERT_TRUE(CloseAboutBox(s, key)) << key << "\n" << s.Screen();
    s.SendKeys({"M-x"});
    EXPECT_EQ(s.WaitExit(), 0) << key;
  }
}

TEST_F(CatalogueStartTest, StartsAndEndsWithAltXStoringThePosition) {
  TmuxSession s(Program());
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  std::string bottom = s.Row(24);
  std::smatch heap;
  ASSERT_TRUE(std::regex_search(bottom, heap, std::regex(" [0-9]+$"))) << bottom;
  std::size_t columns = 0;
  // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are left
  // out, so an umlaut of two bytes counts once.
  for (char c : bottom) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  EXPECT_EQ(columns, 79u) << "the heap view ends one column before the edge: " << bottom;
  EXPECT_EQ(ReadAll(File("CDP.INI")), "");  // created empty at start
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  std::string settings = ReadAll(File("CDP.INI"));
  ASSERT_EQ(settings.size(), kSettingsSize);
  // With an empty settings file the program stands on the first record.
  EXPECT_EQ(StoredRecNo(settings), 1);
}

TEST_F(CatalogueStartTest, ReturnsToTheStoredRecordLimitedToTheCount) {
  struct Case {
    int32_t stored;
    int32_t after;
  };
  // A position within the table is kept, one beyond the 60 CDs goes to the last, and 0 goes to the
  // first. The program writes the corrected value back at its end, which is where the test reads
  // it.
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
  // Three bytes do not even hold the whole record number, yet the start must succeed.
  std::ofstream(File("CDP.INI"), std::ios::binary) << "abc";
  TmuxSession s(Program());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_EQ(ReadAll(File("CDP.INI")).size(), kSettingsSize);
}

TEST_F(CatalogueStartTest, ClosingTheTerminalStoresThePositionAsAltXDoes) {
  for (int sig : {SIGHUP, SIGTERM}) {
    // Written anew for each signal, so the second round does not depend on what the first one
    // stored.
    WriteSettings(File("CDP.INI"), 9);
    TmuxSession s(Program());
    ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
    ASSERT_TRUE(s.Signal(sig));
    // The shell's convention for an end by signal: 129 for SIGHUP, 143 for SIGTERM.
    EXPECT_EQ(s.WaitExit(), 128 + sig);
    std::string settings = ReadAll(File("CDP.INI"));
    ASSERT_EQ(settings.size(), kSettingsSize) << sig;
    EXPECT_EQ(StoredRecNo(settings), 9) << sig;
    EXPECT_EQ(RunTool("check " + folder_.string()), 0) << sig;
  }
}

TEST_F(CatalogueStartTest, AnEndWhileTheOverviewWalksTheTableStoresTheCdTheUserWasOn) {
  for (int sig : {SIGHUP, SIGTERM}) {
    WriteSettings(File("CDP.INI"), 9);
    TmuxSession s(Program());
    ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
    s.SendKeys({"F2"});
    // The signal is sent only once the list is on the screen. The position stored must still be 9,
    // not a record the list has moved to while reading the table.
    ASSERT_TRUE(s.WaitForText("Übersichts-Liste")) << s.Screen();
    ASSERT_TRUE(s.Signal(sig));
    EXPECT_EQ(s.WaitExit(), 128 + sig);
    std::string settings = ReadAll(File("CDP.INI"));
    ASSERT_EQ(settings.size(), kSettingsSize) << sig;
    EXPECT_EQ(StoredRecNo(settings), 9) << sig;
  }
}

TEST_F(CatalogueStartTest, MissingIndexFilesAreBuiltBehindTheProgressWindow) {
  fs::remove(File("CDNR.IND"));
  fs::remove(File("CDSTITEL.IND"));
  // The time of an intact index, compared after the run to show that it was not rebuilt along with
  // the missing ones.
  auto untouched = fs::last_write_time(File("CDTITEL.IND"));
  // The progress window may be gone before a look at the screen could catch it, so its texts are
  // searched in everything sent to the terminal.
  const std::string log = ScreenOfAStartAndQuit();
  EXPECT_NE(log.find("Erstelle Index2 Nr"), std::string::npos);
  EXPECT_NE(log.find("Erstelle Index1 Titel"), std::string::npos);
  EXPECT_EQ(log.find("Erstelle Index3 Interpret"), std::string::npos);
  EXPECT_EQ(log.find("GAD-Nr"), std::string::npos);
  EXPECT_TRUE(fs::exists(File("CDNR.IND")));
  EXPECT_TRUE(fs::exists(File("CDSTITEL.IND")));
  EXPECT_EQ(fs::last_write_time(File("CDTITEL.IND")), untouched);
  EXPECT_EQ(RunTool("check " + folder_.string()), 0);
}

TEST_F(CatalogueStartTest, IndexFilesThatNoLongerFitTheirTablesAreBuiltAfreshAtStart) {
  // As a kill leaves them: a header one record behind its table, a file cut inside a node.
  std::string nr = ReadAll(File("CDNR.IND"));
  nr[13] = static_cast<char>(nr[13] - 1);
  std::ofstream(File("CDNR.IND"), std::ios::binary) << nr;
  // Only the end of this file is cut off, so it is the length that no longer fits.
  fs::resize_file(File("CDSTITEL.IND"), fs::file_size(File("CDSTITEL.IND")) - 7);
  const std::string log = ScreenOfAStartAndQuit();
  EXPECT_NE(log.find("Erstelle Index2 Nr"), std::string::npos);
  EXPECT_NE(log.find("Erstelle Index1 Titel"), std::string::npos);
  // The third index was left intact and must not be built again.
  EXPECT_EQ(log.find("Erstelle Index3 Interpret"), std::string::npos);
  EXPECT_EQ(RunTool("check " + folder_.string()), 0);
}

TEST_F(CatalogueStartTest, ASecondCopyInTheSameFolderRefusesAndTouchesNothing) {
  TmuxSession s(Program());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  auto before = fs::last_write_time(File("CD1.DBF"));
  // The second copy gets no terminal; its error text goes to a file so that the wording can be
  // compared whole.
  std::string command = "cd " + folder_.string() + " && " + TmuxSession::BuildPath("kavelo") +
                        " </dev/null >/dev/null 2>" + File("second.txt");
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(File("second.txt")),
            "Im Ordner " + fs::canonical(folder_).string() +
                " arbeitet schon ein anderes Programm mit dem Katalog.\n");
  EXPECT_EQ(fs::last_write_time(File("CD1.DBF")), before);
  // The first copy leaves the file empty until its own end, so any content here would come from
  // the second.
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
  // The start fails before the settings file is created.
  EXPECT_FALSE(fs::exists(File("CDP.INI")));
}

// The root node of CDNR.IND names another node number than its own: the header still fits the
// table, so the start opens the file and meets the damage when it first searches the tree.
TEST_F(CatalogueStartTest, ADamagedIndexTreeIsTheDamagedIndexErrorWithTheReindexAdvice) {
  std::string bytes = ReadAll(File("CDNR.IND"));
  // The node length depends on a byte of the header. The number to damage lies four bytes into the
  // second block of that length: with 8 in the header byte, a node has 29 bytes and the offset is
  // 33.
  const std::size_t nodeSize = static_cast<unsigned char>(bytes[10]) + 21;
  const std::size_t rootNodeNo = nodeSize + 4;
  // The length 4 is given because the text contains zero bytes and would otherwise end at the
  // first. The bytes read 7777 in little-endian order, and the file keeps its size.
  bytes.replace(rootNodeNo, 4, std::string("\x61\x1E\x00\x00", 4));
  std::ofstream(File("CDNR.IND"), std::ios::binary | std::ios::trunc) << bytes;
  TmuxSession s(Program());
  ASSERT_TRUE(s.WaitForText("Weiter: Taste")) << s.Screen();
  // One copy of the screen serves all four checks, so they judge the same moment.
  const std::string screen = s.Screen();
  EXPECT_NE(screen.find("Fehler Nr. 222 (Beschädigte Indexdatei)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("CDNR.IND"), std::string::npos) << screen;
  EXPECT_NE(screen.find("kavelo-db reindex"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Interner Fehler"), std::string::npos) << screen;
  s.SendKeys({"Enter"});
  EXPECT_EQ(s.WaitExit(), 222);
}

TEST_F(CatalogueStartTest, SettingsThatCannotBeStoredAtTheEndAreShownAndEndWithTheError) {
  constexpr int kAccessDenied = 5;
  TmuxSession s(Program());
  ASSERT_TRUE(WaitForMainScreen(s)) << s.Screen();
  // The program created the file at its start; it has to go before a directory can take its name.
  fs::remove(File("CDP.INI"));
  fs::create_directory(File("CDP.INI"));  // CDP.INI can no longer be written
  s.SendKeys({"M-x"});
  ASSERT_TRUE(s.WaitForText("Programmhalt.")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("CDP.INI")) << s.Screen();
  s.SendKeys({"Enter"});
  // The exit code is the error's number, not the 0 of a normal Alt-X.
  EXPECT_EQ(s.WaitExit(), kAccessDenied);
  fs::remove(File("CDP.INI"));
  // Failing to store the position must not harm the catalogue itself.
  EXPECT_EQ(RunTool("check " + folder_.string()), 0);
}

}  // namespace
}  // namespace kavelo::e2e
