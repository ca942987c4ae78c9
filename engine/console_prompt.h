#pragma once
// The engine's own questions and progress texts, on the bottom row of the text console. They
// draw straight on the console, so they work before and while the window system runs; the
// row is restored afterwards.

#include <string>

namespace kavelo {

// Shows question and waits for J (yes) or N / Esc (no). Without a console, or when no key
// comes, the answer is no.
bool AskYesNo(const std::string& question);

// Shows text while the engine's progress texts are switched on; an empty text restores the
// row.
void ShowProgressText(const std::string& text);

// Takes the pending input events without waiting, up to the first Esc; true when it came.
bool EscPending();

}  // namespace kavelo
