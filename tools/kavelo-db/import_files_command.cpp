#include "disc/media_calls.h"
#include "tools/kavelo-db/audio_folder.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

int ImportFilesCommand(const std::vector<InputFile>& folders, bool dryRun, bool allowDuplicates) {
  std::vector<ImportSource> sources;
  for (const InputFile& input : folders) {
    sources.push_back({input.name, [folder = input.path] {
                         // Without TagLib's module every file would look unreadable: the
                         // module's own message says what is missing instead.
                         std::string why;
                         if (MediaLibraries(&why) == nullptr) return Failed(0, why);
                         return ReadAudioFolder(folder);
                       }});
  }
  return RunImport(sources, dryRun, allowDuplicates);
}

}  // namespace kavelo
