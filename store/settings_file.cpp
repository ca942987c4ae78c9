#include "store/settings_file.h"

#include <cerrno>
#include <memory>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

constexpr char kSequenceMark = '#';
const std::string kTag = " [SettingsFile]";
// The new settings are written under this suffix beside the file, then renamed over it.
constexpr char kTempSuffix[] = ".$$$";

[[noreturn]] void RaiseIoError(int error, IoStep step) {
  std::string_view what = step == IoStep::kOpen   ? "Fehler beim Öffnen von "_cp
                          : step == IoStep::kRead ? "Fehler beim Lesen von "_cp
                                                  : "Fehler beim Schreiben von "_cp;
  RaiseIoError(error, step, std::string(what) + kSettingsFileName + kTag);
}

// Limits the stored record number to the CD table: at most RecCount, not negative, and 1
// rather than 0 when there are CDs.
void LimitRecNo(SettingsRecord& s, int32_t recCount) {
  if (s.SavedRecNo > recCount) s.SavedRecNo = recCount;
  if (s.SavedRecNo < 0) s.SavedRecNo = 0;
  if (s.SavedRecNo == 0 && recCount > 0) s.SavedRecNo = 1;
}

void Load() {
  FileSystem& fs = Files();
  SettingsRecord& settings = CatalogSettings();
  int error = 0;
  if (!fs.Exists(kSettingsFileName)) {
    if (!fs.Open(kSettingsFileName, OpenMode::kCreate, &error)) {
      RaiseIoError(error, IoStep::kOpen);
    }
    settings = SettingsRecord{};
    return;
  }
  std::unique_ptr<File> file = fs.Open(kSettingsFileName, OpenMode::kRead, &error);
  if (!file) RaiseIoError(error, IoStep::kOpen);
  std::string bytes(kSettingsRecordSize, '\0');
  std::size_t got = 0;
  if (!file->ReadAt(0, bytes.data(), bytes.size(), &got)) {
    RaiseIoError(file->LastError(), IoStep::kRead);
  }
  if (got < kSettingsRecordSize) {
    settings = SettingsRecord{};
    return;
  }
  settings = DecodeSettings(bytes);
  LimitRecNo(settings, RecCount());
  if (settings.StartSequence.empty() || settings.StartSequence.chars[0] != kSequenceMark) {
    settings.StartSequence = "";
  }
}

// Writes bytes as the whole of file; the error number of a failed write or sync, or 0.
int WriteWhole(File& file, const std::string& bytes) {
  return file.WriteAt(0, bytes.data(), bytes.size()) && file.Sync() ? 0 : file.LastError();
}

// Writes the record into a file beside CDP.INI and renames it over the old one, so that a
// full disk or a crash during the write leaves the previous settings in place. Where no file
// may be made beside it (a folder the user may not write to, with a writable CDP.INI) the
// record is written into CDP.INI itself.
void Store() {
  SettingsRecord& settings = CatalogSettings();
  if (settings.SavedRecNo == 0 && RecCount() > 0) settings.SavedRecNo = 1;
  FileSystem& fs = Files();
  const std::string bytes = EncodeSettings(settings);
  const std::string tempName = std::string(kSettingsFileName) + kTempSuffix;
  int error = 0;
  std::unique_ptr<File> temp = CreateFreshFile(tempName, &error);
  if (!temp) {
    std::unique_ptr<File> file = fs.Open(kSettingsFileName, OpenMode::kCreate, &error);
    if (!file) RaiseIoError(error, IoStep::kOpen);
    if (int failed = WriteWhole(*file, bytes); failed != 0) RaiseIoError(failed, IoStep::kWrite);
    return;
  }
  error = WriteWhole(*temp, bytes);
  temp.reset();
  if (error == 0 && !fs.KeepAttributes(tempName, kSettingsFileName, &error) && error == 0) {
    error = EIO;
  }
  if (error == 0 && !fs.Rename(tempName, kSettingsFileName, &error) && error == 0) error = EIO;
  if (error != 0) {
    int ignored = 0;
    fs.Remove(tempName, &ignored);
    RaiseIoError(error, IoStep::kWrite);
  }
}

}  // namespace

void SettingsFile(bool load) {
  if (load) {
    Load();
  } else {
    Store();
  }
}

}  // namespace kavelo
