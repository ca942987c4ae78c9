// Deleted CDs and songs as other tools see them: after deletes and a song removed in the song
// dialog, python3-dbfread and LibreOffice Calc, each with its default settings, list exactly
// the CDs and songs that are left.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/navigation.h"
#include "interop_command.h"
#include "song_fixture.h"
#include "store/journaled_changes.h"
#include "store/song_sheet.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The cells of a CSV line whose cells hold no quote inside.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::vector<std::string> DbfreadTitles(const fs::path& table) {
  return Lines(RunCommand(std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                          "/tests/store/interop/titles.py '" + table.string() + "'"));
}

// The TITEL column of the table as LibreOffice Calc converts it to CSV (its header cells are
// "NAME,TYPE,LENGTH"), trailing blanks cut as Calc cuts them.
std::vector<std::string> CalcTitles(const fs::path& table) {
  const fs::path out = fs::current_path() / "calc";
  RunCommand("timeout 180 soffice --headless -env:UserInstallation=file://" +
             (fs::current_path() / "profile").string() + " --convert-to csv --outdir '" +
             out.string() + "' '" + table.string() + "' >/dev/null 2>&1");
  std::FILE* file = std::fopen((out / (table.stem().string() + ".csv")).c_str(), "rb");
  if (file == nullptr) return {"(no CSV written)"};
  std::string text;
  std::array<char, 4096> chunk;
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file))
    text.append(chunk.data(), n);
  std::fclose(file);
  std::vector<std::string> lines = Lines(text);
  if (lines.empty()) return {};
  std::vector<std::string> header = Cells(lines[0]);
  std::size_t column = 0;
  while (column < header.size() && header[column].rfind("TITEL,", 0) != 0) ++column;
  std::vector<std::string> titles;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = Cells(lines[i]);
    titles.push_back(column < cells.size() ? cells[column] : std::string());
  }
  return titles;
}

class DeletedRecordsInterop : public SongTest {};

TEST_F(DeletedRecordsInterop, OtherReadersListExactlyTheCdsAndSongsLeft) {
  if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3-dbfread is missing (scripts/install-deps.sh installs it)";
  }
  const bool calc = std::system("command -v soffice >/dev/null 2>&1") == 0;
  for (int nr = 1; nr <= 4; ++nr) {
    AddCd(nr, "CD" + std::to_string(nr));
    for (int song = 1; song <= 3; ++song) {
      AddSong(nr, song, "S" + std::to_string(nr) + "-" + std::to_string(song));
    }
  }
  DeleteCdWithSongs(2);
  DeleteCdWithSongs(4);
  GoTop();  // CD 1
  {
    SongSheet sheet(Buffers().Cd, false);
    sheet.RemoveRow(1);  // S1-2
    sheet.Finish();
  }
  CloseAllAreas();
  const std::vector<std::string> cds = {"CD1", "CD3"};
  const std::vector<std::string> songs = {"S1-1", "S1-3", "S3-1", "S3-2", "S3-3"};
  const fs::path here = fs::current_path();
  EXPECT_EQ(DbfreadTitles(here / "CD1.DBF"), cds);
  EXPECT_EQ(DbfreadTitles(here / "CD2.DBF"), songs);
  if (!calc) GTEST_SKIP() << "LibreOffice Calc is missing (scripts/install-deps.sh installs it)";
  EXPECT_EQ(CalcTitles(here / "CD1.DBF"), cds);
  EXPECT_EQ(CalcTitles(here / "CD2.DBF"), songs);
}

}  // namespace
}  // namespace kavelo
