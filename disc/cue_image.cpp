/*
 * Parses the FILE lines of a cue sheet and settles which path libcdio is to open. Prepare reads
 * the sheet, takes the single name CueFileNames finds and looks for that image from the sheet's
 * folder. If the image already lies under the sheet's name with ".bin", the sheet itself stays the
 * source; otherwise a temporary folder gets two links and the source becomes the linked sheet.
 * That path holds only as long as the CueImageView lives, since its destructor deletes the folder.
 */
#include "disc/cue_image.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kavelo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t";
// The names the links get: the cue sheet and the image libcdio takes beside it.
constexpr const char* kLinkedCue = "image.cue";
constexpr const char* kLinkedImage = "image.bin";

bool IsFileCommand(std::string_view word) {
  if (word.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    // Clearing bit 0x20 maps a lowercase letter to its capital, so 'f' (0x66) becomes 'F' (0x46)
    // and "file" matches too.
    if ((word[i] & ~0x20) != "FILE"[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> CueFileNames(std::string_view cueText) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < cueText.size()) {
    std::size_t end = cueText.find('\n', at);
    if (end == std::string_view::npos) end = cueText.size();
    std::string_view line = cueText.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    const std::size_t wordEnd = line.find_first_of(kBlanks);
    if (wordEnd == std::string_view::npos || !IsFileCommand(line.substr(0, wordEnd))) continue;
    line.remove_prefix(wordEnd);
    // With nothing but blanks left the search gives npos; min turns that into the whole length, so
    // the line ends up empty and is skipped.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(kBlanks)));
    if (line.empty()) continue;
    if (line.front() == '"') {
      const std::size_t close = line.find('"', 1);
      // The name starts behind the quote at index 0, hence close - 1 characters: for "a.bin" in
      // quotes close is 6 and 5 are taken. Without a closing quote the rest of the line is the
      // name.
      names.emplace_back(line.substr(1, close == std::string_view::npos ? close : close - 1));
    } else {
      names.emplace_back(line.substr(0, line.find_first_of(kBlanks)));
    }
  }
  return names;
}

bool CueImageView::Prepare(const fs::path& cuePath, std::string* why) {
  source_ = cuePath.string();
  std::ifstream in(cuePath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> names = CueFileNames(text);
  if (names.empty()) {
    *why = "die Cue-Datei nennt kein Abbild (keine FILE-Zeile)";
    return false;
  }
  if (names.size() > 1) {
    *why = "die Cue-Datei nennt " + std::to_string(names.size()) +
           " Dateien; libcdio liest nur Abbilder aus einer Datei (kavelo-db import-cue liest "
           "sie)";
    return false;
  }
  std::error_code ec;
  // Must be absolute: a relative link target would be resolved from the folder of links, not from
  // the cue sheet's.
  const fs::path image = fs::absolute(cuePath.parent_path() / names.front(), ec);
  if (ec || !fs::is_regular_file(image, ec)) {
    *why = "das Abbild \"" + names.front() + "\" aus der FILE-Zeile gibt es nicht";
    return false;
  }
  fs::path expected = cuePath;
  expected.replace_extension(".bin");
  // Compares the files themselves, not the spelling of their paths; a missing .bin counts as
  // different and leads on to the links.
  if (fs::equivalent(expected, image, ec)) return true;
  std::string templ = (fs::temp_directory_path(ec) / "kavelo-cue-XXXXXX").string();
  if (ec || ::mkdtemp(templ.data()) == nullptr) {
    *why = "kein Platz für die Verweise auf das Abbild \"" + names.front() + "\"";
    return false;
  }
  // Set only once the folder exists and before the links are made, so the destructor also clears
  // up after a failed link.
  folder_ = templ;
  fs::create_symlink(fs::absolute(cuePath, ec), folder_ / kLinkedCue, ec);
  if (!ec) fs::create_symlink(image, folder_ / kLinkedImage, ec);
  if (ec) {
    *why = "die Verweise auf das Abbild \"" + names.front() + "\" lassen sich nicht anlegen";
    return false;
  }
  source_ = (folder_ / kLinkedCue).string();
  return true;
}

CueImageView::~CueImageView() {
  if (folder_.empty()) return;
  std::error_code ec;
  // Deletes the links without following them, so the sheet and its image stay.
  fs::remove_all(folder_, ec);
}

}  // namespace kavelo
