/*
 * Looks for a file named after the disc's id, first directly in the folder, then in each of its
 * immediate subfolders. Each file found goes through TakeEntry, which adds either a match or a
 * problem text to the shared result, so one unreadable entry does not end the lookup.
 */
#include "disc/cddb_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "disc/xmcd_reader.h"

namespace kavelo {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxEntryBytes = 1 << 20;

void TakeEntry(const fs::path& file, const std::string& category, int trackCount,
               DiscMatches* found) {
  std::error_code ec;
  // Most categories need not have the id, so a missing file is passed over without a problem text.
  if (!fs::is_regular_file(file, ec)) return;
  const std::string name = "CDDB-Ordner: " + file.string();
  if (fs::file_size(file, ec) > kMaxEntryBytes) {
    found->problems.push_back(name + ": größer als 1 MB");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReadResult read = ReadXmcd(bytes);
  if (!read.ok) {
    found->problems.push_back(name + ", Zeile " + std::to_string(read.error.line) + ": " +
                              read.error.message);
    return;
  }
  // The same id can belong to different discs: for a disc of 12 tracks an entry with 11 songs is
  // dropped silently.
  if (static_cast<int>(read.cds.front().songs.size()) != trackCount) return;
  std::string source = "CDDB-Ordner";
  if (!category.empty()) source += " " + category;
  found->matches.push_back({std::move(read.cds.front()), std::move(source)});
}

}  // namespace

DiscMatches LookUpCddbFolder(const std::string& folder, const std::string& freedbId,
                             int trackCount) {
  DiscMatches found;
  std::error_code ec;
  // An empty setting or a path that is not a folder gives an empty result without a problem text.
  if (folder.empty() || !fs::is_directory(folder, ec)) return found;
  TakeEntry(fs::path(folder) / freedbId, std::string(), trackCount, &found);
  std::vector<fs::path> categories;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_directory(ec)) categories.push_back(entry.path());
  }
  // A directory iterator has no specified order; sorting keeps the order of the matches the same
  // from one lookup to the next.
  std::sort(categories.begin(), categories.end());
  for (const fs::path& category : categories) {
    TakeEntry(category / freedbId, category.filename().string(), trackCount, &found);
  }
  return found;
}

}  // namespace kavelo
