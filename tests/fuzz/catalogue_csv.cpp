// Fuzz target: any bytes as a CSV file of the catalogue, read and grouped into CDs as
// import-csv does. The CDs read, written back as the export writes them, must read back as
// the same CDs with the same songs: every field survives the quoting.

#include "tools/kavelo-db/catalogue_csv.h"

#include <cstdlib>
#include <string_view>

namespace {

bool SameSongs(const kavelo::ImportCd& a, const kavelo::ImportCd& b) {
  if (a.songs.size() != b.songs.size()) return false;
  for (std::size_t i = 0; i < a.songs.size(); ++i) {
    const kavelo::ImportSong& x = a.songs[i];
    const kavelo::ImportSong& y = b.songs[i];
    if (x.titel != y.titel || x.interpret != y.interpret || x.dauer != y.dauer) return false;
  }
  return true;
}

bool SameCd(const kavelo::ImportCd& a, const kavelo::ImportCd& b) {
  return a.nr == b.nr && a.titel == b.titel && a.interpret == b.interpret && a.dauer == b.dauer &&
         a.jahr == b.jahr && a.art == b.art && a.stil == b.stil && a.sonst == b.sonst &&
         SameSongs(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  ReadResult result = ReadCatalogueCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const ImportCd& cd : result.cds) {
    ReadResult back = ReadCatalogueCsv(CsvHeaderRow() + CsvRowsOfCd(cd));
    if (!back.ok || back.cds.size() != 1 || !SameCd(cd, back.cds[0])) std::abort();
  }
  return 0;
}
