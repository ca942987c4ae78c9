/*
 * Puts together the German messages of a failed index build and raises them. Failed index file
 * operations go through RaiseIoError with the system's error number and the step that failed; the
 * others go through RaiseEngineError with a fixed code. No function here returns to its caller.
 */
#include "engine/build_errors.h"

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// Ends each message and names the place of the error.
const std::string kTag = " [Index_On/MakeIndex]";

}  // namespace

void RaiseKeyLengthError() {
  RaiseEngineError(
      kErrKeyLength,
      "Benützer-definierte Schlüsselfunktion gibt unkorrekte Schlüssellänge."_cp + kTag);
}

void RaiseSortMemoryError() {
  RaiseEngineError(kErrNoMemory, "Zu wenig Speicher zum Sortieren des Schlüssels: "_cp + kTag);
}

void RaiseBuildMemoryError(const std::string& name) {
  RaiseEngineError(kErrNoMemory,
                   "Zu wenig Speicher zum Erzeugen der Indexdatei "_cp + name + "." + kTag);
}

void RaiseIndexCreateError(const std::string& name, int error) {
  RaiseIoError(error, IoStep::kOpen,
               "Fehler beim Erstellen der Indexdatei: "_cp + name + "." + kTag);
}

void RaiseIndexWriteError(const std::string& name, int error) {
  RaiseIoError(error, IoStep::kWrite,
               "Fehler beim Schreiben der Indexdatei: "_cp + name + "." + kTag);
}

// The three failures share one error code, so only the text tells them apart. The message has two
// lines: what went wrong, then the index file concerned.
void RaiseSortError(SortFailure what, const std::string& name) {
  std::string text;
  switch (what) {
    case SortFailure::kCreate:
      text = "Schlüssel-Sortierfehler. "_cp;
      break;
    case SortFailure::kWrite:
      text = "Schreibfehler - Speichermedium voll. "_cp;
      break;
    case SortFailure::kRead:
      text = "Fehler beim Lesen der Sortier-Seite. "_cp;
      break;
  }
  RaiseEngineError(
      kErrInternal,
      text + kTag + "\r\n" + "Versagen beim Schlüssel-Sortieren für "_cp + name + "." + kTag);
}

}  // namespace kavelo
