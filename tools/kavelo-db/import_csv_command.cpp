/*
 * Makes the one CSV file a single source for RunImport, whose callback reads, decodes and parses
 * it in that order.
 */
#include <string>
#include <utility>

#include "disc/input_text.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/import_run.h"

namespace kavelo {

namespace {

// 1,073,741,824 bytes, the limit given to ReadWholeFile.
constexpr std::size_t kMaxCsvBytes = std::size_t{1} << 30;

}  // namespace

int ImportCsvCommand(const InputFile& input, bool dryRun, bool allowDuplicates) {
  ImportSource source{input.name, [file = input.path] {
                        std::string bytes, why;
                        if (!ReadWholeFile(file, kMaxCsvBytes, &bytes, &why)) return Failed(0, why);
                        // The bytes go once they are decoded: the file is held once.
                        InputText text = DecodeInput(bytes);
                        // Swapping with a temporary frees the buffer at once; clear() could keep
                        // its capacity allocated during the parsing.
                        std::string().swap(bytes);
                        return ReadDecodedCsv(std::move(text));
                      }};
  return RunImport({source}, dryRun, allowDuplicates);
}

}  // namespace kavelo
