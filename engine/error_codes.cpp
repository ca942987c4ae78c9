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
      return std::string("Ungleiche Puffergröße"_cp);
    case kErrBadTable:
      return std::string("Beschädigte DBF-Datei"_cp);
    case kErrRecordNumber:
      return std::string("Ungültige Datensatznummer"_cp);
    case kErrAreaNumber:
      return std::string("Ungültiger Arbeitsbereich"_cp);
    case kErrTableInUse:
      return std::string("Datei geöffnet"_cp);
    case kErrKeyNotInIndex:
      return std::string("Schlüssel nicht im Index"_cp);
    case kErrIndexInUse:
      return std::string("Indexdatei geöffnet"_cp);
    case kErrNoTable:
      return std::string("Keine Datei geöffnet"_cp);
    case kErrKeyLength:
      return std::string("Falsche Schlüssellänge"_cp);
    case kErrNoMemory:
      return "Zu wenig Speicher";
    case kErrBadArgument:
      return std::string("Ungültiger Parameter"_cp);
    case kErrIndexNotOpen:
      return std::string("Indexdatei nicht geöffnet"_cp);
    case kErrBadIndex:
      return std::string("Beschädigte Indexdatei"_cp);
    case kErrIndexVersion:
      return "Falsche Indexversion";
    case kErrInternal:
      return "Interner Fehler";
    default:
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
      return kErrAccessDenied;
    default:
      break;
  }
  switch (step) {
    case IoStep::kOpen:
      return kErrAccessDenied;
    case IoStep::kRead:
      return kErrDiskRead;
    case IoStep::kWrite:
      return kErrDiskWrite;
  }
  return kErrDiskWrite;
}

}  // namespace kavelo
