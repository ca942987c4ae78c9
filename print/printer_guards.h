#pragma once
// The two questions a print asks on its way, and the message of a print given up.

namespace kavelo {

// "Drucker nicht bereit! / Nochmal versuchen?" in an error box with O~K~ and Abbru~c~h; true
// for OK (try again).
bool AskRetryPrinter();

// "Abbruch durch ESC! / Weiter?" in a warning box with O~K~ and Abbru~c~h; true for OK (go
// on printing).
bool AskContinueAfterEsc();

// "Der Drucker nimmt nichts an. / Der Rest wurde nicht gesendet." in an error box
// with O~K~: a stopped print whose printer took nothing within the bound.
void TellRestNotSent();

}  // namespace kavelo
