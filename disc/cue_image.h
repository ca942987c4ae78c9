#pragma once
// The disc image a cue sheet names, for reading the sheet's table of contents with libcdio.
// libcdio opens the image under the cue sheet's own name (FILE.cue beside FILE.bin), not the
// one its FILE line gives. CueImageView gives libcdio what it looks for: a cue sheet whose
// FILE line names a file of another name is seen through a private folder of links, named
// so that libcdio finds that file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

// The file names of the FILE lines of a cue sheet's text, as written (quoted or not).
std::vector<std::string> CueFileNames(std::string_view cueText);

class CueImageView {
 public:
  // For the cue sheet at cuePath: when it names one image of another name, makes the folder
  // of links. False, with the reason (German, UTF-8) in *why, when libcdio cannot read the
  // sheet: it names no image or more than one, the image is missing, or the links cannot
  // be made.
  bool Prepare(const std::filesystem::path& cuePath, std::string* why);
  // What to give libcdio: the links' cue sheet, or cuePath itself.
  const std::string& Source() const { return source_; }
  // Removes the folder of links.
  ~CueImageView();

 private:
  std::string source_;
  std::filesystem::path folder_;
};

}  // namespace kavelo
