#include "engine/table_files.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/table_layouts.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

const char* const kTableFiles[] = {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"};

}  // namespace

// True means refused, with the message already given; one file found is enough.
bool RefuseExistingCatalogue() {
  for (const char* file : kTableFiles) {
    if (FileExists(file)) {
      Complain("kavelo-db: Hier liegt schon ein Katalog ("_cp + file +
               "); es wird nichts überschrieben."_cp);
      return true;
    }
  }
  return false;
}

int CreateCommand() {
  if (RefuseExistingCatalogue()) return kToolFailed;
  CreateCatalogueTables();
  // The index files are built now, so that a command that only reads finds them.
  OpenCatalogue();
  CloseAllAreas();
  Say("Leerer Katalog angelegt: CD1.DBF, CD2.DBF, CDGAD.DBF."_cp);
  return kToolOk;
}

}  // namespace kavelo
