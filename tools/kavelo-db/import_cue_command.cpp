/*
 * Makes each cue sheet a source for RunImport; its callback reads the sheet and gives the parser a
 * second callback for the lengths of the audio files it names.
 */
#include <filesystem>

#include "tools/kavelo-db/audio_file_length.h"
#include "tools/kavelo-db/cue_reader.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

namespace {

// 1,048,576 bytes for one sheet; the audio files are not read under this limit.
constexpr std::size_t kMaxCueBytes = 1 << 20;

}  // namespace

int ImportCueCommand(const std::vector<InputFile>& files, bool dryRun, bool allowDuplicates) {
  std::vector<ImportSource> sources;
  for (const InputFile& input : files) {
    sources.push_back({input.name, [file = input.path] {
                         std::string bytes, why;
                         if (!ReadWholeFile(file, kMaxCueBytes, &bytes, &why))
                           return Failed(0, why);
                         // The folder of the sheet, for finding its audio files: "/musik/a/cd.cue"
                         // gives "/musik/a".
                         std::string folder = std::filesystem::path(file).parent_path().string();
                         return ReadCueSheet(
                             bytes, [folder](const std::string& audio, const std::string& type) {
                               return AudioFileFrames(folder, audio, type);
                             });
                       }});
  }
  return RunImport(sources, dryRun, allowDuplicates);
}

}  // namespace kavelo
