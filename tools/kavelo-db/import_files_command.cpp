#include "tools/kavelo-db/audio_folder.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

int ImportFilesCommand(const std::vector<InputFile>& folders, bool dryRun, bool allowDuplicates) {
  std::vector<ImportSource> sources;
  for (const InputFile& input : folders) {
    sources.push_back({input.name, [folder = input.path] { return ReadAudioFolder(folder); }});
  }
  return RunImport(sources, dryRun, allowDuplicates);
}

}  // namespace kavelo
