#pragma once
// The engine switches the program sets once at start, before the first table is opened.

namespace kavelo {

// German country conventions (folding of umlauts and sharp s in the index keys) and date
// format DD.MM.YY, the bell of the number check (880 Hz, two tones of 50 ms, 50 ms apart),
// writes that go through at once, the activity indicator at column 65 of the first row,
// deleted records passed over, and the engine's own questions and console progress texts
// off.
void EngineDefaults();

}  // namespace kavelo
