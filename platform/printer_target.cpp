#include "platform/printer_target.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/platform_state.h"

extern char** environ;

namespace kavelo {

namespace {

// Naps of 10 ms a stopped command gets to end before SIGKILL.
constexpr int kStopGraceSteps = 100;

std::function<std::unique_ptr<PrinterPort>()>& Factory() {
  return PlatformGlobals().printerTarget;
}

// Writes to a pipe whose reader has gone with SIGPIPE held back, so that a command that ended
// makes the write fail with EPIPE instead of ending the program; a SIGPIPE raised meanwhile
// (also by a write that got a part through before the reader went) is taken off again
// before the mask is restored.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipeSet;
  sigset_t old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  ssize_t w = ::write(fd, data, size);
  const int error = errno;
  // Also after a part was written: the reader went away during the write.
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
    const timespec none{0, 0};
    sigtimedwait(&pipeSet, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return w;
}

}  // namespace

CommandPrinterPort::CommandPrinterPort(std::string command) : command_(std::move(command)) {}

CommandPrinterPort::~CommandPrinterPort() {
  Close();
}

bool CommandPrinterPort::Open() {
  if (pid_ >= 0) return Ready();
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The command starts with no signal held back and the default handling of every signal
  // the program catches or ignores.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  // A process group of its own, so that stopping it reaches what the shell started.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const char* shell = "/bin/sh";
  char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command_.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, shell, &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(pipeFds[0]);
  if (spawned != 0) {
    ::close(pipeFds[1]);
    return false;
  }
  // The program's end of the pipe does not block, so that a command that stops reading
  // leaves the wait to the wait hook.
  ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
  fd_ = pipeFds[1];
  pid_ = pid;
  exited_ = false;
  status_ = 0;
  return true;
}

bool CommandPrinterPort::Ready() {
  if (pid_ < 0 || fd_ < 0) return false;
  if (!exited_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      status_ = status;
    }
  }
  return !exited_;
}

bool CommandPrinterPort::Write(std::string_view bytes) {
  if (!Ready()) {
    Close();
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = WriteWithoutSigpipe(fd_, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN && Ready() && WaitWritable(fd_)) continue;
    if (w <= 0) {
      Close();
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool CommandPrinterPort::Reap(bool wait) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ < 0) return false;
  // Steps left after SIGTERM before SIGKILL; -1 while the command has not been stopped.
  int graceSteps = -1;
  // Most commands end at once when their input closes: look again after short naps, and ask
  // the hook once per kWaitStepMs.
  constexpr long kNapMs = 10;
  const timespec nap{0, kNapMs * 1000000L};
  long napped = 0;
  while (!exited_) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      exited_ = true;
      status_ = status;
    } else if (got < 0 && errno != EINTR) {
      break;
    } else if (got == 0 && graceSteps < 0) {
      // Still running: with wait, a step of waiting and the hook's answer; else stop it.
      bool goOn = false;
      if (wait) {
        nanosleep(&nap, nullptr);
        napped += kNapMs;
        goOn = napped % kWaitStepMs != 0 || KeepWaiting();
      }
      if (!goOn) {
        ::kill(-pid_, SIGTERM);
        graceSteps = kStopGraceSteps;
      }
    } else if (got == 0 && graceSteps > 0) {
      nanosleep(&nap, nullptr);
      --graceSteps;
    } else if (got == 0) {
      ::kill(-pid_, SIGKILL);
      if (::waitpid(pid_, &status, 0) == pid_) {
        exited_ = true;
        status_ = status;
      }
      break;
    }
  }
  const bool ok = graceSteps < 0 && exited_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  pid_ = -1;
  return ok;
}

void CommandPrinterPort::Close() {
  // A print that stops early: a command still running is told to stop.
  Reap(false);
}

bool CommandPrinterPort::Finish() {
  return Reap(true);
}

std::unique_ptr<PrinterPort> PrinterTargetFor(std::string_view setting) {
  if (setting.empty()) {
    return std::make_unique<FilePrinterPort>(kLpt1FileName, FilePrinterPort::Mode::kReplace);
  }
  if (setting.front() == '|') {
    return std::make_unique<CommandPrinterPort>(std::string(setting.substr(1)));
  }
  return std::make_unique<FilePrinterPort>(std::string(setting), FilePrinterPort::Mode::kReplace);
}

std::string PrinterSetting(const char* variable, const UserSettings& settings) {
  return variable != nullptr ? std::string(variable) : settings.printer;
}

std::unique_ptr<PrinterPort> OpenPrinterTarget() {
  if (Factory()) return Factory()();
  return PrinterTargetFor(PrinterSetting(std::getenv(kPrinterVariable), CurrentUserSettings()));
}

void SetPrinterTargetFactory(std::function<std::unique_ptr<PrinterPort>()> factory) {
  Factory() = std::move(factory);
}

}  // namespace kavelo
