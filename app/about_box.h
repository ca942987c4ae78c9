#pragma once
// The about box, shown once at start and for cmAbout: a dialog titled "Info" with the
// program's name and version and "CD - Verwaltung", each line centred, and an OK button.
// Enter, Esc or a click on the button closes it.

#include <string>
#include <string_view>

namespace kavelo {

inline constexpr std::string_view kAboutTitle = "Info";
// Lines end with a carriage return.
inline constexpr std::string_view kAboutText = "Kavelo V.1.21\rCD - Verwaltung\r";

// The text with the centre mark at the start of every line.
std::string CentredLines(std::string_view text);

// Runs the about box modally on the desktop and destroys it; needs the application's desktop.
void ShowAboutBox();

}  // namespace kavelo
