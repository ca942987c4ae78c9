#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/commit_file.h"
#include "engine/dbf_table.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/journal_roll_forward.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

constexpr char kTag[] = "RECOVER";
constexpr char kCopySuffix[] = ".BAK";

// A table whose count is to be set from its file's length.
struct Mend {
  std::string path;
  int32_t count = 0;     // the header's count
  int32_t newCount = 0;  // the whole records the file holds from the first on
};

// The mend of the table at path, or nothing when its count fits its file or what follows the
// count is an unfinished append (part of a record, or records past the count of a table whose
// upkeep marker is present): that is dropped when the tables are opened, as everywhere.
std::optional<Mend> Judge(const std::string& path) {
  std::unique_ptr<DbfTable> table = DbfTable::Open(path, kTag, true);
  Mend mend{path, table->RecordCount(), table->RecordCount()};
  const int32_t whole = table->WholeRecordsInFile();
  if (mend.count > whole) {
    mend.newCount = whole;
    return mend;
  }
  const DbfTable::Tail tail = table->TailPastCount(kTag);
  if (tail.kind != DbfTable::Tail::Kind::kPastCount || Files().Exists(UpkeepMarkerName(path))) {
    return std::nullopt;
  }
  mend.newCount = mend.count + tail.records;
  return mend;
}

// Copies the table to its .BAK beside it (which does not exist: checked before) and flushes
// the copy.
void KeepCopy(const std::string& path) {
  const std::string copy = path + kCopySuffix;
  std::error_code ec;
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, ec);
  int error = ec.value();
  std::unique_ptr<File> file;
  if (!ec) file = Files().Open(copy, OpenMode::kReadWrite, &error);
  if (!file || !file->Sync()) {
    RaiseIoError(file ? file->LastError() : error, IoStep::kWrite,
                 "Fehler beim Kopieren von "_cp + path + " nach " + copy + " [" + kTag + "]");
  }
}

std::string MendedText(const Mend& mend, uintmax_t sizeBefore, uintmax_t sizeAfter) {
  const uintmax_t removed = sizeBefore > sizeAfter ? sizeBefore - sizeAfter : 0;
  return mend.path + ": der Kopf zählte "_cp + std::to_string(mend.count) +
         " Datensätze, jetzt "_cp + std::to_string(mend.newCount) +
         " (nach der Länge der Datei); "_cp + std::to_string(removed) +
         " Bytes dahinter, die kein ganzer Datensatz sind, entfernt. Die Tabelle wie sie war: "_cp +
         mend.path + kCopySuffix;
}

}  // namespace

// Every table is judged before any is changed, and each is copied before it is changed, so
// that a refusal changes nothing and the old bytes are always kept.
int RecoverCommand() {
  EngineDefaults();
  RequireWholeJournal();
  FinishWriteGroup();
  std::vector<Mend> mends;
  for (int area : {kCdArea, kSongArea, kGadArea}) {
    const std::string path = TableFileName(TableAlias(area));
    if (std::optional<Mend> mend = Judge(path)) mends.push_back(*mend);
  }
  for (const Mend& mend : mends) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(mend.path + kCopySuffix, ec))) {
      Complain("kavelo-db: "_cp + mend.path + kCopySuffix +
               " gibt es schon; recover schreibt nicht darüber. Abhilfe: die Datei an einen "
               "anderen Ort sichern, dann recover wiederholen. Nichts geändert."_cp);
      return kToolFailed;
    }
  }
  for (const Mend& mend : mends) {
    std::error_code ec;
    const uintmax_t sizeBefore = std::filesystem::file_size(mend.path, ec);
    KeepCopy(mend.path);
    std::unique_ptr<DbfTable> table = DbfTable::Open(mend.path, kTag, true);
    table->Truncate(mend.newCount, kTag);
    table->Close(kTag);
    Say(MendedText(mend, sizeBefore, std::filesystem::file_size(mend.path, ec)));
  }
  if (mends.empty()) Say("Die Zahlen in den Köpfen der drei Tabellen passen zu ihren Dateien."_cp);
  return ReindexCommand();
}

}  // namespace kavelo
