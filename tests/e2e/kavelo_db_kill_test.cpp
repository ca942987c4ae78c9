// A real kill (SIGKILL) of kavelo-db while it imports CDs, in the middle of the import: the
// kill follows the tool's own report of the k-th CD stored (k drawn from a fixed seed), not a
// clock, so it lands while CDs are still coming on any machine (the CDs are reported once
// their write group is committed, a few dozen at a time, and the import holds many groups
// more than the reports the kill waits for). The next command that opens
// the catalogue for writing finds every CD whole (each with all its songs), the CDs stored
// before still there, the index files fitting, and no commit file or upkeep marker left.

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

constexpr const char* kStdbuf = "/usr/bin/stdbuf";

constexpr int kCds = 2000;
constexpr int kSongsPerCd = 5;
constexpr int kRounds = 4;
// The kill follows the report of a CD between these two: well inside the import.
constexpr int kFirstKillAfter = 20;
constexpr int kLastKillAfter = 300;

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

  // kCds CDs of kSongsPerCd songs each, in the columns of the CSV export; each round's CDs
  // have numbers and titles of their own.
  std::string WriteCsv(int round) const {
    const std::string path = (root_ / ("cds" + std::to_string(round) + ".csv")).string();
    std::ofstream csv(path);
    csv << "Nummer,CD-Titel,Interpret(en),Dauer ges.,Erscheinungsjahr,Art,Anzahl Titel,Stil,"
           "Sonst.,Titel-Nr.,Titel,Titel-Interpret,Titel-Dauer\n";
    for (int cd = 1; cd <= kCds; ++cd) {
      const int nr = round * kCds + cd;
      for (int song = 1; song <= kSongsPerCd; ++song) {
        csv << nr << ",Platte " << nr << ",Band " << cd % 7 << ",05:00,1990,C," << kSongsPerCd
            << ",Rock,," << song << ",Lied " << song << ",Band " << cd % 7 << ",1:00\n";
      }
    }
    return path;
  }

  // Starts the import with its standard output line by line on a pipe and kills it as soon
  // as it has reported the after-th CD stored; the number of reports read.
  int ImportKilledAfterReport(const std::string& csv, int after) {
    const std::string tool = TmuxSession::BuildPath("kavelo-db");
    int out[2];
    if (::pipe(out) != 0) return -1;
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(out[1], 1);
      ::dup2(null, 2);
      ::close(out[0]);
      ::execl(kStdbuf, kStdbuf, "-oL", tool.c_str(), "import-csv", Dir().c_str(), csv.c_str(),
              nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    int reports = 0;
    std::string pending;
    char chunk[4096];
    while (reports < after) {
      ssize_t n = ::read(out[0], chunk, sizeof chunk);
      if (n <= 0) break;
      pending.append(chunk, static_cast<std::size_t>(n));
      // Reports come a group at a time: the kill follows the after-th, whatever came with it.
      for (std::size_t lf; reports < after && (lf = pending.find('\n')) != std::string::npos;) {
        if (pending.compare(0, 3, "CD ") == 0 && pending.find(" gespeichert: ") < lf) ++reports;
        pending.erase(0, lf + 1);
      }
    }
    ::kill(child, SIGKILL);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reports;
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
  ASSERT_TRUE(fs::exists(kStdbuf)) << kStdbuf << " (coreutils) fehlt";
  ASSERT_EQ(Run("create " + Dir()).code, 0);
  std::mt19937 random(18);
  uint32_t stored = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int after = std::uniform_int_distribution<int>(kFirstKillAfter, kLastKillAfter)(random);
    ASSERT_EQ(ImportKilledAfterReport(WriteCsv(round), after), after)
        << "the import ended before its " << after << ". CD";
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
    // The kill landed inside the import: the CDs reported are there, and not all of them.
    const uint32_t cds = Count("CD1.DBF");
    EXPECT_GE(cds, stored + static_cast<uint32_t>(after));
    EXPECT_LT(cds, stored + kCds);
    EXPECT_EQ(Count("CD2.DBF"), cds * kSongsPerCd);
    stored = cds;
  }
}

}  // namespace
}  // namespace kavelo::e2e
