#pragma once
// Test support for the list windows and commands: the three catalogue tables made empty in a
// fresh current folder and opened with their index files as at start, helpers that add CDs
// and songs, and an application on the in-memory screen that plays a script of steps, one
// each time the program waits for input.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scratch_folder.h"
#include "platform/memory_console.h"
#include "tv/application.h"

namespace kavelo {

// One step of a script: reads the screen and pushes the next input.
using ScriptStep = std::function<void(MemoryConsole&)>;

// An application whose Idle runs the next step once every input is taken; without steps
// left it presses Esc, so that a dialog the script did not expect closes.
class ScriptedApp : public TApplication {
 public:
  explicit ScriptedApp(MemoryConsole& console) : console_(console) {}
  void Idle() override;
  void Then(ScriptStep step) { steps_.push_back(std::move(step)); }
  // Steps that press keys (a character is pushed as its code) or note the screen.
  void Keys(std::vector<uint16_t> keys);
  void Type(const std::string& cp437Text);
  void Note(std::vector<std::string>& into);
  bool Done() const { return steps_.empty(); }

 private:
  MemoryConsole& console_;
  std::deque<ScriptStep> steps_;
};

// The screen's rows joined with line feeds.
std::string ScreenText(const MemoryConsole& console);
std::string Joined(const std::vector<std::string>& rows);

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a CD (area 1 stays current and stands on it).
  static void AddCd(int nr, const std::string& titel, const std::string& interpret = "Interpret",
                    const std::string& art = "C", int32_t anzahl = 0);
  // Appends a song to the song table (area 1 is current afterwards).
  static void AddSong(int cdNr, int songNr, const std::string& titel,
                      const std::string& interpret = "Interpret",
                      const std::string& dauer = "3:00");
  // The number of the CD in the CD record buffer.
  static int CurrentCdNr();
  // Goes to the CD of number nr in the CDNR order (area 1 current).
  static void GoCd(int nr);

  testing::ScratchFolder folder_;
  MemoryConsole console_;
  std::unique_ptr<ScriptedApp> app_;
};

}  // namespace kavelo
