/*
 * Turns an errno value into German text through one stateless switch, where codes that call for
 * the same advice share a case and a code without its own case is named by its number.
 */
#include "platform/system_error_text.h"

#include <cerrno>

#include "platform/cp437.h"

namespace kavelo {

std::string SystemErrorText(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return {};
    case ENOENT:
      return "Datei oder Ordner nicht gefunden; bitte Ordner und Dateinamen prüfen"_cp;
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner; bitte den Pfad prüfen"_cp;
    case EACCES:
    case EPERM:
      return "Zugriff verweigert; bitte die Lese- und Schreibrechte auf den Ordner und seine "
             "Dateien prüfen"_cp;
    case ENOSPC:
    case EDQUOT:
      return "der Datenträger ist voll; bitte Platz schaffen und den Vorgang wiederholen"_cp;
    case EROFS:
      return "das Dateisystem ist schreibgeschützt; bitte mit Schreibrecht einhängen oder den "
             "Ordner an einen beschreibbaren Ort kopieren"_cp;
    case EIO:
      return "Ein-/Ausgabefehler des Datenträgers; bitte den Ordner sichern und den "
             "Datenträger prüfen"_cp;
    case EEXIST:
      return "die Datei gibt es schon"_cp;
    case EISDIR:
      // These words are plain ASCII, the same bytes in code page 437, so they need no _cp; a text
      // with an umlaut does.
      return "das ist ein Ordner, keine Datei";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien; bitte andere Programme beenden";
    case EBUSY:
    case ETXTBSY:
      return "die Datei ist belegt; bitte das Programm beenden, das sie benutzt";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen hintereinander"_cp;
    default:
      // An errno of 110, for instance, gives "Systemfehler Nr. 110", so the user can still look it
      // up.
      return "Systemfehler Nr. " + std::to_string(errnoValue);
  }
}

}  // namespace kavelo
