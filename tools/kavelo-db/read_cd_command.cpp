#include "tools/kavelo-db/disc_reader.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

int ReadCdCommand(const std::string& device, bool dryRun) {
  ImportSource source{device.empty() ? std::string("CD-Laufwerk") : device,
                      [device] { return ReadDisc(device); }};
  return RunImport({source}, dryRun);
}

}  // namespace kavelo
