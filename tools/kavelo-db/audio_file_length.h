#pragma once
// The length of an audio file named in a cue sheet, in CD frames (75 a second):
//   BINARY, MOTOROLA  raw CD audio, 2352 bytes a frame (44.1 kHz, 16 bit, stereo);
//   WAVE              a RIFF file "WAVE": the size of its "data" chunk divided by the byte
//                     rate of its "fmt " chunk.
//   a file named .flac, .ogg, .oga, .opus, .mp3 or .m4a, whatever type the line gives (rippers
//                     write WAVE for FLAC files): its playing time read with TagLib.
// Other types (AIFF ...) and files that cannot be read give nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace kavelo {

// path is the file as the cue sheet names it, relative to folder (the cue sheet's folder).
std::optional<int64_t> AudioFileFrames(const std::string& folder, const std::string& path,
                                       const std::string& type);

}  // namespace kavelo
