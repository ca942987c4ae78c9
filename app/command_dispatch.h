#pragma once
// The application's work on the commands and navigation keys that no view used: the guard
// in front of each command, the routine it calls and the refresh of the record window after
// it, and the navigation of the six keys and of a click on the record window's scroll bar.

#include <cstdint>
#include <span>

#include "app/command_table.h"

namespace kavelo {

// What the dispatch needs of the screen.
class ShellScreen {
 public:
  ShellScreen() = default;
  ShellScreen(const ShellScreen&) = delete;
  ShellScreen& operator=(const ShellScreen&) = delete;
  virtual ~ShellScreen() = default;

  // Whether the record window is on the desktop (not the entry dialog in its place).
  virtual bool RecordWindowShown() const = 0;
  // Brings the record window's scroll bar and view up to date with the current record.
  virtual void RefreshRecordWindow() = 0;
  // The information box that the change command shows on an empty CD table.
  virtual void ShowNothingToChange() = 0;
  // The error box of a help request when the help file cannot be opened.
  virtual void ShowHelpFileMissing() = 0;
  // Draws the whole application again with the palette now selected.
  virtual void RedrawAll() = 0;
};

// Carries out command on the CD table (the current work area) by its entry in table (the
// program's CommandTable(); a test's copy with routines of its own) and screen. Returns true
// when the command is one of the catalogue's (the caller clears the event), false for any
// other command, which is left to the window system.
bool DispatchCommand(uint16_t command, std::span<const CommandEntry> table, ShellScreen& screen);

// Carries out a navigation key (Down, Up, Home, End, PgUp, PgDn). Returns true when keyCode
// is one of them (the caller clears the event). Unless screen.RecordWindowShown() (the entry
// dialog is shown in its place) the keys do nothing: the dialog edits the current record, so the
// pointer must not move under it, and there is no record window to draw.
bool DispatchNavigationKey(uint16_t keyCode, ShellScreen& screen);

}  // namespace kavelo
