// kavelo-db's readers beside the program: while the program stores songs one after another,
// every export sees whole CDs, each with the songs it had between two of the program's
// changes, and none fails or waits past its bound.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kExports = 50;
constexpr int kSongs = 24;
constexpr std::size_t kNummer = 0;
constexpr std::size_t kTitelNr = 9;
constexpr std::size_t kColumns = 13;

// The rows of a CSV text (RFC 4180: quoted fields may hold commas, quotes and line breaks).
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      if (!field.empty() && field.back() == '\r') field.pop_back();
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// The record count in a table's header (little-endian at byte 4); 0 when it cannot be read.
uint32_t StoredRecords(const std::string& table) {
  const std::string bytes = ReadAll(table);
  if (bytes.size() < 8) return 0;
  uint32_t count = 0;
  for (int i = 7; i >= 4; --i)
    count = count << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
  return count;
}

// Each CD number's rows, joined, as the export lists them.
std::map<std::string, std::vector<std::string>> RowsByCd(const std::string& csv) {
  std::map<std::string, std::vector<std::string>> cds;
  std::vector<std::vector<std::string>> rows = CsvRows(csv);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::string joined;
    for (const std::string& f : rows[r]) joined += f + "|";
    if (rows[r].size() != kColumns) joined = "UNVOLLSTÄNDIG " + joined;
    cds[rows[r].empty() ? "" : rows[r][kNummer]].push_back(joined);
  }
  return cds;
}

TEST(ReadersBesideTheProgram, ExportsWhileSongsAreStoredHoldWholeCds) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  std::string dir = fs::temp_directory_path() / ("kavelo-readers-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string tool = TmuxSession::BuildPath("kavelo-db");
  ASSERT_EQ(std::system((tool + " demo '" + dir + "' 20 >/dev/null 2>&1").c_str()), 0);
  const std::string exportCall = tool + " export '" + dir + "' --csv - 2>/dev/null";
  int code = -1;
  const auto before = RowsByCd(CommandOutput(exportCall, &code));
  ASSERT_EQ(code, 0);
  ASSERT_EQ(before.size(), 20u);

  TmuxOptions options;
  options.binary = TmuxSession::BuildPath("kavelo");
  options.workDir = dir;
  TmuxSession s(options);
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"Tab", "Tab"});
  s.SendText("Neben dem Lesen");
  s.SendKeys({"Tab"});
  s.SendText("Die Leser");
  s.SendKeys({"Tab", "Tab"});
  s.SendText(std::to_string(kSongs));
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD")) << s.Screen();

  std::vector<std::string> outputs(kExports);
  std::vector<int> codes(kExports, -1);
  // The exports spread over the program's storing: after each one the reader waits (a
  // bounded time) until the program has stored another song (the song table's header count
  // grows), until all are stored.
  const uint32_t songsBefore = StoredRecords(dir + "/CD2.DBF");
  std::thread reader([&] {
    for (int i = 0; i < kExports; ++i) {
      const uint32_t seen = StoredRecords(dir + "/CD2.DBF");
      outputs[i] = CommandOutput(exportCall, &codes[i]);
      PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
        const uint32_t now = StoredRecords(dir + "/CD2.DBF");
        return now != seen || now >= songsBefore + kSongs;
      });
    }
  });
  for (int i = 1; i <= kSongs; ++i) {
    s.SendText("Lied " + std::to_string(i));
    s.SendKeys({"Enter", "Enter"});
    s.SendText("3:0" + std::to_string(i % 10));
    s.SendKeys({"Enter"});
  }
  reader.join();
  ASSERT_TRUE(s.WaitForText("Lied " + std::to_string(kSongs))) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit().value_or(-1), 0);

  std::set<int> counts;  // how many songs of the new CD the exports saw
  for (int i = 0; i < kExports; ++i) {
    ASSERT_EQ(codes[i], 0) << "export " << i;
    auto cds = RowsByCd(outputs[i]);
    for (const auto& [nr, rows] : before) {
      EXPECT_EQ(cds[nr], rows) << "export " << i << ", CD " << nr;
    }
    for (const auto& [nr, rows] : cds) {
      if (before.count(nr)) continue;
      // The new CD: its songs so far, numbered 1, 2, ... without a gap.
      std::vector<std::vector<std::string>> fields = CsvRows(outputs[i]);
      int expected = 1;
      for (std::size_t r = 1; r < fields.size(); ++r) {
        ASSERT_EQ(fields[r].size(), kColumns) << "export " << i << " row " << r;
        if (fields[r][kNummer] != nr || fields[r][kTitelNr].empty()) continue;
        EXPECT_EQ(fields[r][kTitelNr], std::to_string(expected++)) << "export " << i;
      }
      counts.insert(expected - 1);
    }
  }
  EXPECT_GT(counts.size(), 2u) << "the exports ran while the songs were stored";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kavelo::e2e
