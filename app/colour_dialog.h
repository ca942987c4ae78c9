#pragma once
// The colour choice: the dialog "Farben" with one radio button per application palette, "~O~k"
// and "~A~bbruch", run modally on the desktop.

#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

inline constexpr int kColourChoices = 5;
// The first of the black-and-white palettes; those before it are colour schemes.
inline constexpr int kFirstMonoPalette = 3;

// The radio buttons' texts (code page 437), one per palette index 0..4.
const std::vector<std::string>& ColourChoiceNames();

// Runs the dialog with paletteIndex chosen (an index outside 0..4 shows palette 0). Ok stores
// the chosen index as Palette in the settings record of CDGAD.DBF, with Markers on for a
// black-and-white palette, and sets paletteIndex to it; Cancel (or Esc) changes nothing.
// Nothing without a desktop. The current work area is kept.
void ChooseColours(uint8_t& paletteIndex);

}  // namespace kavelo
