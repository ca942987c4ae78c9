/*
 * Wraps each xmcd file in a named source whose callback reads and parses it, and leaves the
 * running of them to RunImport.
 */
#include "disc/xmcd_reader.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

namespace {

// 1,048,576 bytes, the limit given to ReadWholeFile for one file.
constexpr std::size_t kMaxXmcdBytes = 1 << 20;

}  // namespace

int ImportCddbCommand(const std::vector<InputFile>& files, bool dryRun, bool allowDuplicates) {
  std::vector<ImportSource> sources;
  for (const InputFile& input : files) {
    // The path is copied into the callback, which therefore does not depend on files.
    sources.push_back({input.name, [file = input.path] {
                         std::string bytes, why;
                         if (!ReadWholeFile(file, kMaxXmcdBytes, &bytes, &why)) {
                           return Failed(0, why);
                         }
                         return ReadXmcd(bytes);
                       }});
  }
  return RunImport(sources, dryRun, allowDuplicates);
}

}  // namespace kavelo
