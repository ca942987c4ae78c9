/*
 * Creates, copies, erases, renames and replaces files, turning failures of the file system into
 * engine errors. Copying walks the current area through its navigation calls and appends raw
 * records in batches to a second table object. Replacing a file depends on a fixed order: flush
 * the new content, close it, carry over the attributes, rename, then flush the folder.
 */
#include "engine/table_files.h"

#include <cerrno>
#include <filesystem>

#include "engine/console_prompt.h"
#include "engine/dbf_table.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// Records written at a time by CopyTo; a progress text follows each batch.
constexpr int32_t kCopyBatch = 1024;

}  // namespace

void CreateTable(const std::string& name, const std::vector<DbfField>& fields) {
  DbfTable::Create(TableFileName(name), fields, kDbfCodePage437, "CREATE");
}

void CopyTo(const std::string& name) {
  WorkArea& a = CurrentTable("COPY TO");
  std::string path = TableFileName(name);
  // This must come before the creation below, which replaces the file: copying a table onto itself
  // would otherwise empty the source being read.
  if (OpenInSomeArea(path)) {
    RaiseEngineError(kErrTableInUse, "Kopieren auf die geöffnete Datei "_cp + path + " [COPY TO]");
  }
  if (Settings().engineQuestions && Files().Exists(path) &&
      !AskYesNo("Datei " + path + " existiert bereits. Überschreiben? (J/N)"_cp)) {
    return;
  }
  // The copy takes over the field list and code page of the source, so raw records can be appended
  // without converting them.
  DbfTable::Create(path, a.Table().Header().fields, a.Table().Header().codePage, "COPY TO");
  std::unique_ptr<DbfTable> copy = DbfTable::Open(path, "COPY TO");
  std::vector<uint8_t> batch;
  int32_t inBatch = 0;
  auto flush = [&] {
    if (inBatch == 0) return;
    copy->AppendRecords(batch.data(), inBatch, "COPY TO");
    ShowProgressText(std::to_string(copy->RecordCount()) + " Datensätze kopiert"_cp);
    batch.clear();
    inBatch = 0;
  };
  for (GoTop(); !dEOF(); SKIP(1)) {
    batch.insert(batch.end(), a.Raw().begin(), a.Raw().end());
    // With 2500 visible records this writes 1024 twice; the flush after the loop writes the
    // remaining 452.
    if (++inBatch == kCopyBatch) flush();
  }
  flush();
  ShowProgressText(std::string());
  copy->Changed("COPY TO");
  copy->Close("COPY TO");
}

void EraseFile(const std::string& name) {
  if (!Files().Exists(name)) return;
  int error = 0;
  if (!Files().Remove(name, &error)) {
    RaiseIoError(error, IoStep::kWrite, "Fehler beim Löschen von "_cp + name + " [EraseFile]");
  }
}

namespace {

[[noreturn]] void RenameFailed(const std::string& from, const std::string& to, int error) {
  RaiseIoError(error, IoStep::kWrite, "Fehler beim Umbenennen von " + from + " in " + to);
}

}  // namespace

void RenameFile(const std::string& from, const std::string& to) {
  int error = 0;
  bool ok = false;
  if (!Files().Exists(from)) {
    // Both refusals set an error code by hand, since a plain rename may silently replace an
    // existing target.
    error = ENOENT;
  } else if (Files().Exists(to)) {
    error = EEXIST;
  } else {
    ok = Files().Rename(from, to, &error);
  }
  if (!ok) RenameFailed(from, to, error);
}

void ReplaceFile(const std::string& from, const std::string& to) {
  int error = 0;
  std::unique_ptr<File> file = Files().Open(from, OpenMode::kReadWrite, &error);
  if (!file) RenameFailed(from, to, error);
  // Content goes to the device before the name changes; otherwise a power failure could leave the
  // new name on incomplete data.
  if (!file->Sync()) RenameFailed(from, to, file->LastError());
  file.reset();
  // If the attributes cannot be carried over, the rename is not tried and the old file keeps its
  // name.
  if (!Files().KeepAttributes(from, to, &error) || !Files().Rename(from, to, &error)) {
    RenameFailed(from, to, error);
  }
  // The rename is done; flushing the folder only makes it survive a power failure as well,
  // so a folder that cannot be flushed is no error.
  std::string folder = std::filesystem::path(to).parent_path().string();
  std::unique_ptr<File> dir = Files().Open(folder.empty() ? "." : folder, OpenMode::kRead, &error);
  if (dir) dir->Sync();
}

bool FileExists(const std::string& name) {
  return Files().Exists(name);
}

}  // namespace kavelo
