// Fuzz target: any bytes as a CSV file of the catalogue, read and grouped into CDs as
// import-csv does, and every CD read written back as CSV rows.

#include "tools/kavelo-db/catalogue_csv.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  ReadResult result = ReadCatalogueCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const ImportCd& cd : result.cds) CsvRowsOfCd(cd);
  return 0;
}
