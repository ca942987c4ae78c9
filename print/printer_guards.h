#pragma once
// The two questions a print asks on its way.

namespace kavelo {

// "Drucker nicht bereit! / Nochmal versuchen?" in an error box with O~K~ and Abbru~c~h; true
// for OK (try again).
bool AskRetryPrinter();

// "Abbruch durch ESC! / Weiter?" in a warning box with O~K~ and Abbru~c~h; true for OK (go
// on printing).
bool AskContinueAfterEsc();

}  // namespace kavelo
