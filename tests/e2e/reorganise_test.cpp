// The reorganisation on the real program in tmux: a demo catalogue whose records were put
// into a shuffled order, some of them marked as deleted, rewritten in number order.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"};
const char* const kIndexFiles[] = {"CDNR.IND",     "CDTITEL.IND",  "CDINTER.IND", "CDSNR.IND",
                                   "CDSTITEL.IND", "CDSINTER.IND", "CDGADNR.IND"};
constexpr std::size_t kCdNrOffset = 1;  // after the deletion mark
constexpr std::size_t kNumberLength = 5;
constexpr int kNumberRow = 14;  // the record window's row of "Nummer:"

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

// The records of a dBASE table in file order (header: count at 4, header and record length
// at 8 and 10).
std::vector<std::string> Rows(const fs::path& table) {
  std::string file = ReadAll(table);
  std::vector<std::string> rows;
  if (file.size() < 32) return rows;
  uint32_t count = Le(file, 4, 4);
  std::size_t header = Le(file, 8, 2);
  std::size_t length = Le(file, 10, 2);
  for (uint32_t i = 0; i < count && header + (i + 1) * length <= file.size(); ++i) {
    rows.push_back(file.substr(header + i * length, length));
  }
  return rows;
}

// The records not marked as deleted, sorted.
std::vector<std::string> Kept(const fs::path& table) {
  std::vector<std::string> rows;
  for (const std::string& row : Rows(table)) {
    if (row[0] != '*') rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

int Shell(const std::string& command) {
  int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

class ReorganiseE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_reorg_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string Tool(const std::string& args) const {
    return TmuxSession::BuildPath("kavelo-db") + " " + args;
  }

  // A demo catalogue of cds CDs with its index files; shuffled with every markEvery-th record
  // marked when markEvery is above 0.
  void MakeCatalogue(fs::path dir, int cds, int markEvery) {
    fs::create_directories(dir);
    ASSERT_EQ(Shell(Tool((cds == 0 ? "create " : "demo ") + Quoted(dir) +
                         (cds == 0 ? "" : " " + std::to_string(cds)))),
              0);
    if (markEvery > 0) {
      ASSERT_EQ(
          Shell("cd " + Quoted(dir) + " && " + TmuxSession::BuildPath("shuffle_bench_catalogue") +
                " " + std::to_string(markEvery)),
          0);
    }
    ASSERT_EQ(Shell(Tool("reindex " + Quoted(dir))), 0);
  }

  // The three tables and the seven index files.
  std::vector<std::string> Files(const fs::path& dir) const {
    std::vector<std::string> bytes;
    for (const char* name : kTables) bytes.push_back(ReadAll(dir / name));
    for (const char* name : kIndexFiles) bytes.push_back(ReadAll(dir / name));
    return bytes;
  }

  // Starts the program, chooses "Reorganisation" in the menu "Bearbeiten", waits for the
  // record window to show record 1 of recCount (nothing when recCount is 0) and ends it.
  void Reorganise(int recCount, const std::string& firstNumber) {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_.string();
    TmuxSession s(options);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
    s.SendKeys({"M-b"});
    ASSERT_TRUE(s.WaitForText("Reorganisation")) << s.Screen();
    s.SendKeys({"r"});
    if (recCount > 0) {
      EXPECT_TRUE(s.WaitForText(RecordHeaderWrittenToday(1, recCount))) << s.Screen();
      EXPECT_NE(s.Row(kNumberRow).find("Nummer:  " + firstNumber), std::string::npos) << s.Screen();
    }
    EXPECT_EQ(s.Screen().find("Reorganisation"), std::string::npos) << s.Screen();
    s.SendKeys({"M-x"});
    EXPECT_EQ(s.WaitExit(), 0);
  }

  fs::path dir_;
};

TEST_F(ReorganiseE2eTest, AShuffledCatalogueEndsInNumberOrderWithFreshIndexFiles) {
  MakeCatalogue(dir_, 40, 7);
  std::vector<std::string> cds = Kept(dir_ / "CD1.DBF");
  std::vector<std::string> songs = Kept(dir_ / "CD2.DBF");
  ASSERT_LT(cds.size(), Rows(dir_ / "CD1.DBF").size());  // some are marked
  ASSERT_FALSE(std::is_sorted(Rows(dir_ / "CD1.DBF").begin(), Rows(dir_ / "CD1.DBF").end()));
  std::string first = cds.front().substr(kCdNrOffset, kNumberLength);
  Reorganise(static_cast<int>(cds.size()), first);

  std::vector<std::string> cdRows = Rows(dir_ / "CD1.DBF");
  EXPECT_TRUE(std::is_sorted(cdRows.begin(), cdRows.end(), [](const auto& a, const auto& b) {
    return a.compare(kCdNrOffset, kNumberLength, b, kCdNrOffset, kNumberLength) < 0;
  }));
  EXPECT_EQ(Kept(dir_ / "CD1.DBF"), cds);
  EXPECT_EQ(Rows(dir_ / "CD1.DBF").size(), cds.size());
  EXPECT_EQ(Kept(dir_ / "CD2.DBF"), songs);
  EXPECT_EQ(Rows(dir_ / "CD2.DBF").size(), songs.size());
  EXPECT_FALSE(fs::exists(dir_ / "CDTSORT.DBF"));
  EXPECT_FALSE(fs::exists(dir_ / "CDSORT.DBF"));
  EXPECT_EQ(Shell(Tool("check " + Quoted(dir_))), 0);

  // The index files are those that a reindex builds from the result.
  fs::path copy = dir_ / "kopie";
  fs::create_directory(copy);
  for (const char* name : kTables) fs::copy_file(dir_ / name, copy / name);
  ASSERT_EQ(Shell(Tool("reindex " + Quoted(copy))), 0);
  EXPECT_EQ(Files(copy), Files(dir_));
  fs::remove_all(copy);

  // A second run leaves the same files.
  std::vector<std::string> once = Files(dir_);
  Reorganise(static_cast<int>(cds.size()), first);
  EXPECT_EQ(Files(dir_), once);
}

TEST_F(ReorganiseE2eTest, WithNoneOrOneCdNothingChanges) {
  for (int cds : {0, 1}) {
    SCOPED_TRACE(cds);
    fs::remove_all(dir_);
    MakeCatalogue(dir_, cds, 0);
    std::vector<std::string> before = Files(dir_);
    Reorganise(cds, "    1");
    EXPECT_EQ(Files(dir_), before);
  }
}

}  // namespace
}  // namespace kavelo::e2e
