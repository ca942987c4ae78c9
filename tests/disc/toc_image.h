#pragma once
// Disc images for the tests: a cue sheet with one BINARY file whose tracks start at the given
// table offsets (frames, lead-in of 150 included), and the BIN file as a sparse file of the
// length that puts the lead-out where the table has it, so a disc of an hour costs no disk.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kavelo::test {

inline constexpr int kImageFrameBytes = 2352;

// The Guano Apes disc of python-discid's tests (without its last, data track).
inline const std::vector<int> kGuanoApesOffsets = {150,    17510,  33275,  45910,  57805,
                                                   78310,  94650,  109580, 132010, 149160,
                                                   165115, 177710, 203325, 215555, 235590};
inline constexpr int kGuanoApesLeadOut = 258725;

// Writes folder/name.cue and folder/name.bin; catalogue, when not empty, is the CATALOG
// line (the media catalogue number), extra goes into the cue sheet before the FILE line.
inline void WriteTocImage(const std::filesystem::path& folder, const std::string& name,
                          const std::vector<int>& offsets, int leadOut,
                          const std::string& catalogue = "", const std::string& extra = "") {
  std::string cue;
  if (!catalogue.empty()) cue += "CATALOG " + catalogue + "\n";
  cue += extra + "FILE \"" + name + ".bin\" BINARY\n";
  for (std::size_t t = 0; t < offsets.size(); ++t) {
    const int f = offsets[t] - 150;
    char line[96];
    std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:%02d\n", t + 1,
                  f / 4500, f / 75 % 60, f % 75);
    cue += line;
  }
  std::ofstream(folder / (name + ".cue"), std::ios::binary) << cue;
  const std::filesystem::path bin = folder / (name + ".bin");
  std::ofstream(bin, std::ios::binary).close();
  std::filesystem::resize_file(bin, static_cast<std::uintmax_t>(leadOut - 150) * kImageFrameBytes);
}

}  // namespace kavelo::test
