/*
 * Shows the print's message boxes; a question counts as yes only when its box returns cmOK, so
 * every other answer means no.
 */
#include "print/printer_guards.h"

#include "tv/commands.h"
#include "tv/message_box.h"

namespace kavelo {

bool AskRetryPrinter() {
  return MessageBox("Drucker nicht bereit!\rNochmal versuchen?", mfError | mfOKCancel) == cmOK;
}

bool AskContinueAfterEsc() {
  return MessageBox("Abbruch durch ESC!\rWeiter?", mfWarning | mfOKCancel) == cmOK;
}

void TellRestNotSent() {
  MessageBox("Der Drucker nimmt nichts an.\rDer Rest wurde nicht gesendet.", mfError | mfOKButton);
}

}  // namespace kavelo
