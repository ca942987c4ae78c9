#include "tools/kavelo-db/disc_reader.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

int ReadCdCommand(const InputFile& device, bool dryRun, bool allowDuplicates) {
  ImportSource source{device.name.empty() ? std::string("CD-Laufwerk") : device.name,
                      [path = device.path] { return ReadDisc(path); }};
  return RunImport({source}, dryRun, allowDuplicates);
}

}  // namespace kavelo
