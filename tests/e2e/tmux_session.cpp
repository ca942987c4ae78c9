/*
 * Runs a program in a private tmux server so that tests can type into it, click on it and read its
 * screen. The constructor writes a configuration and a shell script into a control folder and
 * starts a detached session on that script; input and captures then go through one helper that
 * calls the tmux command. The script reports back through small files for the process id, the exit
 * code and the terminal modes, which the waiting methods poll. The destructor kills the server
 * first, then waits for the program to go, and removes the control folder last.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace kavelo::e2e {

namespace {

// Pause between two checks in PollUntil; each check may itself start a tmux process.
constexpr int kPollMs = 20;
constexpr const char* kSessionName = "kv";
constexpr const char* kLocale = "C.UTF-8";

// Separates the sockets of sessions within one process; the process id in the name separates
// processes.
std::atomic<int> gSessionCounter{0};

// Closes the quotes around each single quote and escapes it there: it's becomes 'it'\''s'. An
// empty string becomes '', which still counts as an argument.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A file that cannot be opened gives an empty string, which the polling methods take as "not
// written yet".
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a program with arguments (no shell) and returns its exit status and standard output.
std::pair<int, std::string> Run(const std::vector<std::string>& argv) {
  // The pointers lead into argv's own strings, so argv must outlive the spawn.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // tmux refuses to start inside another tmux without this.
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "TMUX=", 5) != 0 && std::strncmp(*e, "TMUX_PANE=", 10) != 0) {
      env.push_back(*e);
    }
  }
  env.push_back(nullptr);
  int out[2];
  // Close-on-exec leaves the child only the copy on its standard output. Another write end held by
  // a long-lived child would keep the read loop below from reaching end of file.
  if (::pipe2(out, O_CLOEXEC) != 0) return {-1, ""};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  if (rc == 0) {
    char buffer[4096];
    ssize_t n;
    // Reads to the end before waiting for the child: one with more output than the pipe holds
    // would block on writing and never exit.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(out[0]);
  if (rc != 0) return {-1, ""};
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal gives -1, the same as a failed spawn.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Applies one SGR escape's parameters to the current style.
void ApplySgr(const std::vector<int>& params, StyledCell& style) {
  // Goes by index because a 256-colour code takes three parameters. Codes without a branch leave
  // the style as it is.
  for (std::size_t i = 0; i < params.size(); ++i) {
    int p = params[i];
    if (p == 0) {
      style = StyledCell{};
    } else if (p == 1) {
      style.bold = true;
    } else if (p == 5) {
      style.blink = true;
    } else if (p == 7) {
      style.reverse = true;
    } else if (p == 22) {
      style.bold = false;
    } else if (p == 25) {
      style.blink = false;
    } else if (p == 27) {
      style.reverse = false;
    } else if (p >= 30 && p <= 37) {
      style.fg = p - 30;
    } else if (p == 39) {
      style.fg = -1;
    } else if (p >= 40 && p <= 47) {
      style.bg = p - 40;
    } else if (p == 49) {
      style.bg = -1;
    } else if (p >= 90 && p <= 97) {
      // Bright colours follow the eight normal ones: 94 gives 12, where 34 gives 4.
      style.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      style.bg = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? style.fg : style.bg) = params[i + 2];
      // Skips the two parameters just used: in 38;5;208 the 5 would otherwise switch blinking on.
      i += 2;
    }
  }
}

}  // namespace

bool TmuxAvailable() {
  return Run({"tmux", "-V"}).first == 0;
}

std::string TmuxSession::BuildPath(const std::string& name) {
  return std::string(KAVELO_BUILD_DIR) + "/" + name;
}

TmuxSession::TmuxSession(TmuxOptions options) : options_(std::move(options)) {
  std::string base = std::filesystem::temp_directory_path().string() + "/kavelo-e2e-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> templ(base.begin(), base.end());
  templ.push_back('\0');
  if (::mkdtemp(templ.data()) == nullptr) return;
  controlDir_ = templ.data();
  socket_ = "kavelo-e2e-" + std::to_string(::getpid()) + "-" +
            std::to_string(gSessionCounter.fetch_add(1)) + "-" +
            controlDir_.substr(controlDir_.size() - 6);
  workDir_ = options_.workDir;
  if (workDir_.empty()) {
    // Lies inside the control folder, so it is removed along with it.
    workDir_ = controlDir_ + "/work";
    std::filesystem::create_directory(workDir_);
    ownWorkDir_ = true;
  }
  {
    std::ofstream conf(controlDir_ + "/tmux.conf");
    // Without the status line the program gets every row of the window. The pane stays after its
    // command ends, and an Escape is passed on at once instead of being held back as the possible
    // start of a key sequence.
    conf << "set -g status off\n"
         << "set -g default-terminal " << ShellQuote(options_.term) << "\n"
         << "set -g remain-on-exit on\n"
         << "set -g escape-time 0\n"
         << "set -g history-limit 100\n";
  }
  {
    // The inner shell writes its process id and becomes the program (exec keeps the id);
    // the outer one records the exit code and the terminal modes once it has ended.
    std::ofstream run(controlDir_ + "/run.sh");
    run << "export LANG=" << kLocale << " LC_ALL=" << kLocale << "\n";
    // Comes after the locale, so a test's own values win. Only the value is quoted; the name must
    // be a valid shell variable name.
    for (const auto& [name, value] : options_.env)
      run << "export " << name << "=" << ShellQuote(value) << "\n";
    // Leaving here writes no exit file, so WaitExit runs into its timeout.
    run << "cd " << ShellQuote(workDir_) << " || exit 99\n";
    if (!options_.outputLog.empty()) {
      // Quoted twice: the inner quotes are for the shell that pipe-pane starts, the outer ones for
      // this script. It stands before the program's start so that the first output is logged too.
      run << "tmux pipe-pane -o " << ShellQuote("cat >> " + ShellQuote(options_.outputLog)) << "\n";
    }
    // The pid path becomes $0, the binary and its arguments become $@. The single quotes keep the
    // outer shell from expanding $$ to its own id.
    run << "sh -c 'echo $$ > \"$0\"; exec \"$@\"' " << ShellQuote(controlDir_ + "/pid") << " "
        << ShellQuote(options_.binary);
    for (const auto& a : options_.args) run << " " << ShellQuote(a);
    run << "\n";
    // Must directly follow the program, as any command in between would replace $?.
    run << "echo $? > " << ShellQuote(controlDir_ + "/exit.tmp") << "\n";
    run << "stty -a > " << ShellQuote(controlDir_ + "/stty") << " 2>&1\n";
    // The rename makes the exit code appear complete, and only after the modes are written:
    // whoever sees the exit file can read both.
    run << "mv " << ShellQuote(controlDir_ + "/exit.tmp") << " "
        << ShellQuote(controlDir_ + "/exit") << "\n";
    run << "printf '%s\\n' " << kEndMarker << "\n";
    // Keeps the pane's command running, so the last screen and the pane's state can still be
    // queried.
    run << "exec sleep 100000\n";
  }
  auto [rc, out] =
      Tmux({"new-session", "-d", "-s", kSessionName, "-x", std::to_string(options_.width), "-y",
            std::to_string(options_.height), "sh " + ShellQuote(controlDir_ + "/run.sh")});
  started_ = rc == 0;
}

TmuxSession::~TmuxSession() {
  if (!socket_.empty()) Tmux({"kill-server"});
  // The program ends on the hang-up and writes its files on the way out (the settings file):
  // wait for it, so that a test's clean-up of the work folder does not race with those writes.
  if (pid_t pid = ProgramPid(0); pid > 0) {
    std::error_code ec;
    std::string binary = std::filesystem::canonical(options_.binary, ec).string();
    // Ended means that the link no longer names the binary or cannot be read, so an id reused by
    // another program does not prolong the wait.
    PollUntil(5000, [&] {
      std::error_code gone;
      return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", gone) !=
                 binary ||
             gone;
    });
  }
  if (!controlDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(controlDir_, ec);  // holds the work folder if it is ours
  }
}

// The socket name directs every call to this session's own server, which is why kill-server ends
// nothing else.
std::pair<int, std::string> TmuxSession::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", controlDir_ + "/tmux.conf"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

// With -l tmux types the text literally: "Enter" arrives as five letters, whereas SendKeys would
// press the key.
void TmuxSession::SendText(const std::string& text) {
  Tmux({"send-keys", "-t", kSessionName, "-l", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName, "-H"};
  char hex[4];
  // Unsigned, so that bytes from 0x80 up give two hex digits rather than a sign-extended number.
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.push_back(hex);
  }
  Tmux(args);
}

// Takes cells counted from 0, while the protocol counts from 1: a press at 74, 20 is sent as
// ESC[<0;75;21M, its release with a final m.
void TmuxSession::SendSgrMouse(int code, int x, int y, bool release) {
  SendBytes("\x1b[<" + std::to_string(code) + ";" + std::to_string(x + 1) + ";" +
            std::to_string(y + 1) + (release ? "m" : "M"));
}

void TmuxSession::Click(int x, int y) {
  SendSgrMouse(0, x, y, false);
  SendSgrMouse(0, x, y, true);
}

// Captures until two in a row are equal, so that a half-drawn screen is not returned. A screen
// that keeps changing gives its latest capture after 20 tries.
std::string TmuxSession::SettledCapture(const std::vector<std::string>& args) {
  constexpr int kSettleTries = 20;
  constexpr auto kSettlePause = std::chrono::milliseconds(15);
  std::string last = Tmux(args).second;
  for (int i = 0; i < kSettleTries; ++i) {
    std::this_thread::sleep_for(kSettlePause);
    std::string next = Tmux(args).second;
    if (next == last) break;
    last = std::move(next);
  }
  return last;
}

std::string TmuxSession::Screen() {
  return SettledCapture({"capture-pane", "-p", "-t", kSessionName});
}

// Each call captures anew, so two calls may see different screens. A row beyond the screen is
// empty.
std::string TmuxSession::Row(int y) {
  std::string screen = Screen();
  std::istringstream in(screen);
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (i == y) return line;
  }
  return std::string();
}

std::string TmuxSession::ScreenWithColors() {
  return SettledCapture({"capture-pane", "-p", "-e", "-t", kSessionName});
}

std::vector<StyledCell> TmuxSession::StyledRow(int y) {
  std::string screen = ScreenWithColors();
  std::istringstream in(screen);
  std::string line;
  // Lives across rows: a style set further up still holds in row y, so the rows above are parsed
  // as well.
  StyledCell style;
  std::vector<StyledCell> cells;
  for (int i = 0; std::getline(in, line); ++i) {
    std::size_t k = 0;
    while (k < line.size()) {
      if (line[k] == '\x1b' && k + 1 < line.size() && line[k + 1] == '[') {
        std::size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", k + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') {
          std::vector<int> params;
          std::stringstream ps(line.substr(k + 2, end - k - 2));
          std::string part;
          while (std::getline(ps, part, ';'))
            params.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
          // A bare ESC[m has no parameters and means a reset, like 0.
          if (params.empty()) params.push_back(0);
          ApplySgr(params, style);
        }
        k = end + 1;
        continue;
      }
      std::size_t len = 1;
      // The lead byte gives the length of the UTF-8 character: ╔ starts with 0xE2 and takes three
      // bytes, but one cell.
      auto lead = static_cast<unsigned char>(line[k]);
      if (lead >= 0xF0) {
        len = 4;
      } else if (lead >= 0xE0) {
        len = 3;
      } else if (lead >= 0xC0) {
        len = 2;
      }
      if (i == y) {
        StyledCell cell = style;
        cell.text = line.substr(k, len);
        cells.push_back(cell);
      }
      k += len;
    }
    if (i == y) break;
  }
  return cells;
}

// One plain capture is enough to find text, but the rest of the screen may still be being drawn
// when this returns.
bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
  return PollUntil(timeoutMs, [&] {
    return Tmux({"capture-pane", "-p", "-t", kSessionName}).second.find(text) != std::string::npos;
  });
}

bool TmuxSession::WaitForTextGone(const std::string& text, int timeoutMs) {
  // Uses the settled screen, since text may be missing for a moment during a redraw.
  return PollUntil(timeoutMs, [&] { return Screen().find(text) == std::string::npos; });
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(width), "-y",
        std::to_string(height)});
}

std::string TmuxSession::PaneFormat(const std::string& format) {
  std::string out = Tmux({"display-message", "-p", "-t", kSessionName, format}).second;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

pid_t TmuxSession::ProgramPid(int timeoutMs) {
  // Once found, the id is kept, even after the program has ended.
  if (pid_ > 0) return pid_;
  std::error_code ec;
  // Resolves symbolic links, because the /proc link names the real file.
  std::string binary = std::filesystem::canonical(options_.binary, ec).string();
  // The pid file is written just before the exec; the id is the program's once its
  // executable is the program.
  PollUntil(timeoutMs, [&] {
    std::string text = ReadFile(controlDir_ + "/pid");
    if (text.empty()) return false;
    pid_t pid = static_cast<pid_t>(std::atoi(text.c_str()));
    std::string exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (ec || exe != binary) return false;
    pid_ = pid;
    return true;
  });
  return pid_;
}

bool TmuxSession::Signal(int sig) {
  pid_t pid = ProgramPid();
  // Tests for a positive id first, as kill takes 0 and negative values as process groups.
  return pid > 0 && ::kill(pid, sig) == 0;
}

// No value means the time ran out, which keeps it apart from exit code 0. A program ended by a
// signal shows the shell's code, such as 143 for SIGTERM.
std::optional<int> TmuxSession::WaitExit(int timeoutMs) {
  std::optional<int> code;
  PollUntil(timeoutMs, [&] {
    std::string text = ReadFile(controlDir_ + "/exit");
    if (text.empty()) return false;
    code = std::atoi(text.c_str());
    return true;
  });
  return code;
}

// Complete only once WaitExit has given a code or the end marker is on the screen.
std::string TmuxSession::TerminalModesAfterExit() {
  return ReadFile(controlDir_ + "/stty");
}

// Checks before looking at the clock, so a timeout of 0 still makes one check; the destructor
// relies on that when it asks for the process id.
bool PollUntil(int timeoutMs, const std::function<bool()>& done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

}  // namespace kavelo::e2e
