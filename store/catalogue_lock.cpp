/*
 * Tries the folder's lock once and turns failure into a German refusal: EWOULDBLOCK means another
 * program holds it, while other errors are reported with the system's text.
 */
#include "store/catalogue_lock.h"

#include <cerrno>

#include "platform/cp437.h"
#include "platform/system_error_text.h"

namespace kavelo {

std::optional<std::string> LockCatalogue(FolderLock& lock, const std::string& folder) {
  int error = 0;
  if (lock.TryLock(folder, &error)) return std::nullopt;
  if (error == EWOULDBLOCK) {
    return "Im Ordner "_cp + Utf8ToCp437(folder) +
           " arbeitet schon ein anderes Programm mit dem Katalog."_cp;
  }
  return "Der Ordner "_cp + Utf8ToCp437(folder) + " ist nicht zu öffnen: "_cp +
         SystemErrorText(error) + ".";
}

}  // namespace kavelo
