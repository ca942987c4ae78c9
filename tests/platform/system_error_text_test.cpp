// The German texts of the operating system's common errors, each saying what to do.

#include "platform/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/cp437.h"

namespace kavelo {
namespace {

TEST(SystemErrorText, TheCommonErrorsAreGermanAndSayWhatToDo) {
  // The expected texts are compared whole, so a changed wording must be changed here too. EACCES
  // and EPERM share one text. EXDEV stands for the errors without a text of their own: they give
  // only the number, built from the constant because errno values differ between platforms. Error
  // 0 gives an empty string.
  const std::pair<int, std::string> cases[] = {
      {ENOENT, "Datei oder Ordner nicht gefunden; bitte Ordner und Dateinamen prüfen"_cp},
      {EACCES,
       "Zugriff verweigert; bitte die Lese- und Schreibrechte auf den Ordner und seine "
       "Dateien prüfen"_cp},
      {EPERM,
       "Zugriff verweigert; bitte die Lese- und Schreibrechte auf den Ordner und seine "
       "Dateien prüfen"_cp},
      {ENOSPC, "der Datenträger ist voll; bitte Platz schaffen und den Vorgang wiederholen"_cp},
      {EROFS,
       "das Dateisystem ist schreibgeschützt; bitte mit Schreibrecht einhängen oder den "
       "Ordner an einen beschreibbaren Ort kopieren"_cp},
      {EIO,
       "Ein-/Ausgabefehler des Datenträgers; bitte den Ordner sichern und den Datenträger "
       "prüfen"_cp},
      {EXDEV, "Systemfehler Nr. " + std::to_string(EXDEV)},
      {0, ""},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the error number identifies the
  // row.
  for (const auto& [error, text] : cases) EXPECT_EQ(SystemErrorText(error), text) << error;
}

}  // namespace
}  // namespace kavelo
