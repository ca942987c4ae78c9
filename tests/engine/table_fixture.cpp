/*
 * Creates a song table on disk and fills it through song_, which USE must bind first because
 * Append takes the new record from that buffer.
 */
#include "table_fixture.h"

#include "engine/dbf_table.h"
#include "engine/editing.h"

namespace kavelo {

void TableTest::MakeSongs(const std::string& name,
                          const std::vector<std::pair<int, std::string>>& songs) {
  DbfTable::Create(TableFileName(Path(name)), SongFields(), kDbfCodePage437, "TEST");
  USE(Path(name), &song_, sizeof song_);
  for (const auto& [nr, title] : songs) {
    SetSong(nr, "   12", "Performer", title);
    Append();
  }
}

}  // namespace kavelo
