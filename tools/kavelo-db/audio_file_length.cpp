/*
 * Finds the playing time of one audio file, choosing the method by the file's name first and by
 * the given type second. Raw files are measured by their size alone, RIFF files by walking their
 * chunks up to the sound data. A failure on the way gives nullopt, not a partial length.
 */
#include "tools/kavelo-db/audio_file_length.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "disc/duration_text.h"
#include "disc/tagged_audio.h"

namespace kavelo {

namespace {

constexpr int64_t kRawFrameBytes = 2352;
// RIFF: "RIFF", size (4), "WAVE", then chunks of id (4), size (4, little-endian), data
// padded to an even size. "fmt " holds the byte rate at offset 8.
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kByteRateAt = 8;
// Bounds the walk through a file that consists of many small chunks.
constexpr int kMaxChunks = 64;

// Puts the bytes together one by one, so the result does not depend on the machine's byte order:
// 44 AC 00 00 (hex) gives 44100.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::optional<int64_t> WaveFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[kRiffHeader];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
      std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t byteRate = 0;
  for (int i = 0; i < kMaxChunks; ++i) {
    unsigned char chunk[kChunkHeader];
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return std::nullopt;
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
        return std::nullopt;
      }
      byteRate = Le32(fmt + kByteRateAt);
      // Skips what follows the 16 bytes read, and the pad byte of an odd size: a chunk of 18 bytes
      // leaves 2 to skip.
      in.seekg(static_cast<std::streamoff>(size - sizeof fmt + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The byte rate must be known before the data; this also prevents a division by zero.
      if (byteRate == 0) return std::nullopt;
      // Multiplied in 64 bits before dividing: 1764000 bytes at 176400 a second are 750 frames.
      return static_cast<int64_t>(size) * kFramesPerSecond / byteRate;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> AudioFileFrames(const std::string& folder, const std::string& path,
                                       const std::string& type) {
  // An absolute path replaces the folder here.
  std::filesystem::path file = std::filesystem::path(folder) / path;
  std::error_code ec;
  if (IsTaggedAudioName(path)) return TaggedAudioFrames(file.string());
  if (type == "BINARY" || type == "MOTOROLA") {
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    // An incomplete frame at the end is dropped.
    return static_cast<int64_t>(size) / kRawFrameBytes;
  }
  if (type == "WAVE") return WaveFrames(file.string());
  return std::nullopt;
}

}  // namespace kavelo
