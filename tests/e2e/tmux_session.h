#pragma once
// TmuxSession: runs one program in a real terminal for end-to-end tests. The program runs in
// a detached tmux session (80x25 unless told otherwise) with LANG and LC_ALL set to C.UTF-8,
// in a given folder, on a tmux server of its own (a unique -L socket), so that tests can run
// in parallel. A test sends keys, waits for texts, reads the screen as text and with its
// colours, resizes the window, sends signals to the program and collects its exit code.
// The destructor always kills the tmux server and removes the session's temporary folder.
//
//   TmuxSession s({.binary = TmuxSession::BuildPath("console-check")});
//   ASSERT_TRUE(s.WaitForText("Konsolenprüfung"));
//   s.SendKeys({"F1"});
//   EXPECT_TRUE(s.WaitForText("Taste: 0x3B00"));
//   s.SendKeys({"C-q"});
//   EXPECT_EQ(s.WaitExit(), 0);
//
// After the program ends, the pane stays open: the session records the exit code and the
// terminal modes (stty -a) and then prints kEndMarker, so a test can check that the
// terminal was given back in a usable state.
//
// Waiting calls take a time-out in milliseconds; they poll and give up after it, so a
// broken program fails a test instead of hanging it. The time-outs are limits, not
// measurements.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavelo::e2e {

struct TmuxOptions {
  std::string binary;             // path of the program to run
  std::vector<std::string> args;  // its arguments
  std::string workDir;            // its current folder; empty: a fresh temporary folder
  int width = 80;
  int height = 25;
  std::string term = "tmux-256color";                    // TERM inside the session
  std::vector<std::pair<std::string, std::string>> env;  // more environment variables
  // When set, every byte the pane shows from the program's start on is appended to this
  // file (tmux pipe-pane), so that a test can see screens that were drawn only briefly.
  std::string outputLog;
};

// One cell of a screen read with its colours. Colours are ANSI numbers 0-15 (or 0-255), -1
// for the terminal's default.
struct StyledCell {
  std::string text;  // the character, UTF-8
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  static constexpr int kDefaultTimeoutMs = 5000;
  // What the pane shows after the program has ended and its exit code is recorded.
  static constexpr const char* kEndMarker = "KAVELO-E2E-ENDE";

  // Starts the session; Started() tells whether it came up.
  explicit TmuxSession(TmuxOptions options);
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  // The path of a program in the build folder (KAVELO_BUILD_DIR).
  static std::string BuildPath(const std::string& name);

  bool Started() const { return started_; }
  const std::string& WorkDir() const { return workDir_; }

  // Sends tmux key names ("F1", "Up", "M-x", "C-q", "Enter", "BTab", "PPage", ...).
  void SendKeys(const std::vector<std::string>& keys);
  // Types text literally (UTF-8).
  void SendText(const std::string& text);
  // Sends bytes exactly as given (escape sequences, mouse reports).
  void SendBytes(const std::string& bytes);
  // A mouse report in the SGR form: button code (0 left, 1 middle, 2 right, 32+ motion, 64
  // wheel up, 65 wheel down) at the 0-based cell x, y; release for the button's release.
  void SendSgrMouse(int code, int x, int y, bool release);
  // A left click: press and release at the 0-based cell x, y.
  void Click(int x, int y);

  // The screen as text, one line per row (trailing blanks dropped). Like every reading below
  // it waits until the screen has settled (two captures alike), so that a reading never
  // catches the terminal half-way through drawing an update.
  std::string Screen();
  // One row of the screen as text.
  std::string Row(int y);
  // The screen with tmux's colour escapes (capture-pane -e).
  std::string ScreenWithColors();
  // One row cell by cell, with colours and attributes.
  std::vector<StyledCell> StyledRow(int y);
  // Waits until text appears on the screen; false after the time-out.
  bool WaitForText(const std::string& text, int timeoutMs = kDefaultTimeoutMs);
  // Waits until text is gone from the settled screen; false after the time-out.
  bool WaitForTextGone(const std::string& text, int timeoutMs = kDefaultTimeoutMs);

  // Resizes the window to width x height.
  void Resize(int width, int height);
  // A tmux format of the pane ("#{alternate_on}", "#{cursor_flag}", ...).
  std::string PaneFormat(const std::string& format);

  // The program's process id, once it runs (-1 when it does not within the time-out).
  pid_t ProgramPid(int timeoutMs = kDefaultTimeoutMs);
  // Sends a signal to the program; false when it is not running.
  bool Signal(int sig);
  // Waits for the program to end and returns its exit code (128 + signal after a signal the
  // program did not handle); nothing after the time-out.
  std::optional<int> WaitExit(int timeoutMs = kDefaultTimeoutMs);
  // The terminal modes (stty -a) taken right after the program ended.
  std::string TerminalModesAfterExit();

 private:
  std::pair<int, std::string> Tmux(const std::vector<std::string>& args);
  // The output of the capture command args once two captures in a row are alike (the last
  // one when the screen keeps changing).
  std::string SettledCapture(const std::vector<std::string>& args);

  TmuxOptions options_;
  std::string socket_;
  std::string controlDir_;
  std::string workDir_;
  bool ownWorkDir_ = false;
  bool started_ = false;
  pid_t pid_ = -1;
};

// Whether tmux can be run here.
bool TmuxAvailable();

// The one way an end-to-end test waits: asks done every few milliseconds until it is true
// (then true) or timeoutMs have passed (then false). Every wait of the tests goes through it,
// so none waits a fixed time or without a bound.
bool PollUntil(int timeoutMs, const std::function<bool()>& done);

}  // namespace kavelo::e2e
