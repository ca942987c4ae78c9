#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

namespace {

constexpr std::size_t kMaxCsvBytes = std::size_t{1} << 30;

}  // namespace

int ImportCsvCommand(const InputFile& input, bool dryRun, bool allowDuplicates) {
  ImportSource source{input.name, [file = input.path] {
                        std::string bytes, why;
                        if (!ReadWholeFile(file, kMaxCsvBytes, &bytes, &why)) return Failed(0, why);
                        return ReadCatalogueCsv(bytes);
                      }};
  return RunImport({source}, dryRun, allowDuplicates);
}

}  // namespace kavelo
