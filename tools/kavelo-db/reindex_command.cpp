#include "engine/table_files.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

// The index files are removed first and then built as the program's start builds missing
// ones: a damaged file could not even be opened to be rebuilt in place.
int ReindexCommand() {
  for (const CatalogIndex& index : CatalogIndexes()) EraseFile(index.fileName);
  OpenCatalogue();
  CloseAllAreas();
  Say("Die sieben Indexdateien sind neu aufgebaut.");
  return kToolOk;
}

}  // namespace kavelo
