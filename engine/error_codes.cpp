/*
 * Gives error numbers their German names and turns errno values into DOS I/O results. DosErrorCode
 * first looks for an errno value with a result of its own and falls back on the step that failed.
 */
#include "engine/error_codes.h"

#include <cerrno>

#include "platform/cp437.h"

namespace kavelo {

std::string ErrorName(int code) {
  switch (code) {
    case kErrFileNotFound:
      return "Datei nicht gefunden";
    case kErrPathNotFound:
      return "Pfad nicht gefunden";
    case kErrTooManyFiles:
      return "Zu viele offene Dateien";
    case kErrAccessDenied:
      return "Zugriff verweigert";
    case kErrDiskRead:
      return "Lesefehler";
    case kErrDiskWrite:
      return "Schreibfehler";
    case kErrBufferSize:
      // Names with umlauts or sharp s go through _cp because callers get code page 437 text; plain
      // ASCII names need no conversion.
      return "Ungleiche Puffergröße"_cp;
    case kErrBadTable:
      return "Beschädigte DBF-Datei"_cp;
    case kErrRecordNumber:
      return "Ungültige Datensatznummer"_cp;
    case kErrAreaNumber:
      return "Ungültiger Arbeitsbereich"_cp;
    case kErrTableInUse:
      return "Datei geöffnet"_cp;
    case kErrKeyNotInIndex:
      return "Schlüssel nicht im Index"_cp;
    case kErrIndexInUse:
      return "Indexdatei geöffnet"_cp;
    case kErrNoTable:
      return "Keine Datei geöffnet"_cp;
    case kErrKeyLength:
      return "Falsche Schlüssellänge"_cp;
    case kErrNoMemory:
      return "Zu wenig Speicher";
    case kErrBadArgument:
      return "Ungültiger Parameter"_cp;
    case kErrIndexNotOpen:
      return "Indexdatei nicht geöffnet"_cp;
    case kErrBadIndex:
      return "Beschädigte Indexdatei"_cp;
    case kErrIndexVersion:
      return "Falsche Indexversion";
    case kErrInternal:
      return "Interner Fehler";
    default:
      // Numbers without a case still get a name, so the error screen has something to put in
      // parentheses.
      return "Unbekannter Fehler";
  }
}

int DosErrorCode(int errnoValue, IoStep step) {
  switch (errnoValue) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EBUSY:
    case EISDIR:
      // These values all fold into result 5, whatever the step was.
      return kErrAccessDenied;
    default:
      break;
  }
  // The step decides for the rest: EIO while reading gives 100, while writing 101.
  switch (step) {
    case IoStep::kOpen:
      return kErrAccessDenied;
    case IoStep::kRead:
      return kErrDiskRead;
    case IoStep::kWrite:
      return kErrDiskWrite;
  }
  // Reached when step holds none of the enumerators; the function still has to return a number.
  return kErrDiskWrite;
}

}  // namespace kavelo
