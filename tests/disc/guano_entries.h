#pragma once
// The CDDB entries of the Guano Apes disc (toc_image.h) for the tests: the one in the fixture
// folder, the same under another disc title, and a CDDB folder holding both.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kavelo::test {

inline const std::string kCddbFixture = std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/cddb";

// The fixture's entry with title in place of the disc's title.
inline std::string GuanoEntryTitled(const std::string& title) {
  std::ifstream in(kCddbFixture + "/rock/b60d770f");
  std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string stored = "Don't Give Me Names";
  entry.replace(entry.find(stored), stored.size(), title);
  return entry;
}

// folder/rock/b60d770f as in the fixture and folder/misc/b60d770f titled "Zweite Pressung":
// two entries for one disc.
inline void WriteTwoGuanoEntries(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "rock");
  std::filesystem::create_directories(folder / "misc");
  std::filesystem::copy_file(kCddbFixture + "/rock/b60d770f", folder / "rock" / "b60d770f");
  std::ofstream(folder / "misc" / "b60d770f") << GuanoEntryTitled("Zweite Pressung");
}

}  // namespace kavelo::test
