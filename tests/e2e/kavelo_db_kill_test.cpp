// A real kill (SIGKILL) of kavelo-db while it imports CDs, at moments drawn from a fixed
// seed: the next command that opens the catalogue finds every CD whole (each with all its
// songs), the CDs stored before still there, the index files fitting, and no commit file or
// upkeep marker left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kCds = 400;
constexpr int kSongsPerCd = 5;
constexpr int kRounds = 4;
constexpr int kLatestKillMs = 1500;

class KaveloDbKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kavelo-kill-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  ToolRun Run(const std::string& args) {
    return RunCaught(TmuxSession::BuildPath("kavelo-db") + " " + args, (root_ / "run").string());
  }
  std::string Dir() const { return (root_ / "cat").string(); }

  // kCds CDs of kSongsPerCd songs each, in the columns of the CSV export.
  std::string WriteCsv() const {
    const std::string path = (root_ / "cds.csv").string();
    std::ofstream csv(path);
    csv << "Nummer,CD-Titel,Interpret(en),Dauer ges.,Erscheinungsjahr,Art,Anzahl Titel,Stil,"
           "Sonst.,Titel-Nr.,Titel,Titel-Interpret,Titel-Dauer\n";
    for (int cd = 1; cd <= kCds; ++cd) {
      for (int song = 1; song <= kSongsPerCd; ++song) {
        csv << cd << ",Platte " << cd << ",Band " << cd % 7 << ",05:00,1990,C," << kSongsPerCd
            << ",Rock,," << song << ",Lied " << song << ",Band " << cd % 7 << ",1:00\n";
      }
    }
    return path;
  }

  // Starts the import and kills it after ms milliseconds (or finds it ended).
  void ImportKilledAfter(const std::string& csv, int ms) {
    const std::string tool = TmuxSession::BuildPath("kavelo-db");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(tool.c_str(), tool.c_str(), "import-csv", Dir().c_str(), csv.c_str(), nullptr);
      ::_exit(127);
    }
    int status = 0;
    const bool ended = PollUntil(ms, [&] { return ::waitpid(child, &status, WNOHANG) == child; });
    if (ended) return;
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }

  // The record count in the header of a table.
  uint32_t Count(const char* table) const {
    std::ifstream in((fs::path(Dir()) / table).string(), std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<uint32_t>(head[7]) << 24);
  }

  fs::path root_;
};

TEST_F(KaveloDbKillTest, AKilledImportLeavesOnlyWholeCdsAndTheNextWritingOpenTidiesUp) {
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  const std::string csv = WriteCsv();
  std::mt19937 random(18);
  uint32_t stored = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ImportKilledAfter(csv, std::uniform_int_distribution<int>(1, kLatestKillMs)(random));
    // The commands that only read leave what the kill left under way: an export either runs or
    // says it waits; then a writing command (here reindex) tidies up.
    if (round % 2 == 1) {
      ToolRun exported = Run("export " + Dir() + " --csv " + (root_ / "out.csv").string());
      EXPECT_TRUE(exported.code == 0 || exported.err.find("liest nur") != std::string::npos)
          << exported.err;
    }
    ToolRun reindex = Run("reindex " + Dir());
    EXPECT_EQ(reindex.code, 0) << reindex.err;
    ToolRun check = Run("check " + Dir());
    EXPECT_EQ(check.code, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("Alle sieben Indexdateien passen zu ihren Tabellen."),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("Katalog: keine doppelten Nummern, keine Titel ohne CD, alle "
                             "Titelzahlen stimmen, alle Dauern und Jahre sind gültig."),
              std::string::npos)
        << check.out;
    for (const auto& entry : fs::directory_iterator(Dir())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find(".UPD") == std::string::npos && name.find(".GRP") == std::string::npos)
          << name;
    }
    const uint32_t cds = Count("CD1.DBF");
    EXPECT_GE(cds, stored);
    EXPECT_EQ(Count("CD2.DBF"), cds * kSongsPerCd);
    stored = cds;
  }
}

}  // namespace
}  // namespace kavelo::e2e
