// The terminal driver on a pseudo-terminal: what it writes and what it reads.

#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace kavelo {
namespace {

// Written to the terminal after the driver's output: once the far end has read it, it has
// read everything the driver wrote before.
constexpr std::string_view kMarker = "<<ende der ausgabe>>";
constexpr int kMarkerTimeoutMs = 10000;

// A pseudo-terminal whose far end a thread reads into a buffer, so that the driver never
// blocks on a full terminal.
class Pty {
 public:
  Pty(int width, int height) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(width);
    ws.ws_row = static_cast<unsigned short>(height);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    reader_ = std::thread([this] { Read(); });
  }
  ~Pty() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool Ok() const { return master_ >= 0; }
  int Slave() const { return slave_; }
  void Type(std::string_view bytes) {
    [[maybe_unused]] ssize_t w = ::write(master_, bytes.data(), bytes.size());
  }
  // Everything the driver has written since the last call.
  std::string Take() {
    [[maybe_unused]] ssize_t w = ::write(slave_, kMarker.data(), kMarker.size());
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_for(lock, std::chrono::milliseconds(kMarkerTimeoutMs),
                      [&] { return output_.find(kMarker) != std::string::npos; });
    std::size_t at = output_.find(kMarker);
    std::string out = output_.substr(0, at);
    output_.erase(0, at == std::string::npos ? std::string::npos : at + kMarker.size());
    return out;
  }

 private:
  void Read() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(n));
      arrived_.notify_all();
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
};

void FillScreen(Console& c) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      Cell cell{static_cast<uint8_t>('A' + (x + y) % 26), static_cast<uint8_t>(0x10 + (x % 15))};
      c.Write(x, y, &cell, 1);
    }
  }
}

TEST(TerminalConsole, OneChangedCellWritesTensOfBytes) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  EXPECT_EQ(console.Width(), 80);
  EXPECT_EQ(console.Height(), 25);
  FillScreen(console);
  console.Flush();
  std::string full = pty.Take();
  EXPECT_GT(full.size(), 2000u);  // the whole screen went out

  console.Flush();  // nothing changed: nothing to write
  EXPECT_EQ(pty.Take().size(), 0u);

  Cell changed{static_cast<uint8_t>('\x84'), 0x4E};  // ä, yellow on red
  console.Write(40, 12, &changed, 1);
  console.Flush();
  std::string one = pty.Take();
  EXPECT_GT(one.size(), 0u);
  EXPECT_LT(one.size(), 60u) << testing::PrintToString(one);
  EXPECT_NE(one.find("\xc3\xa4"), std::string::npos) << "the cell goes out as UTF-8";
}

TEST(TerminalConsole, GlyphsOfControlBytesGoOutAsUnicode) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  console.Flush();
  pty.Take();
  Cell cells[] = {{0x01, 0x07}, {0x10, 0x07}, {0x7F, 0x07}, {0xF0, 0x07}, {0xC9, 0x07}};
  console.Write(0, 0, cells, 5);
  console.Flush();
  std::string out = pty.Take();
  for (const char* glyph : {"☺", "►", "⌂", "≡", "╔"}) {
    EXPECT_NE(out.find(glyph), std::string::npos) << glyph;
  }
}

TEST(TerminalConsole, ReadsKeysFromTheTerminal) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  pty.Type("\x1bOP\xc3\xbc");
  InputEvent e;
  ASSERT_TRUE(console.WaitEvent(e, 2000));
  EXPECT_EQ(e.keyCode, kb::kF1);
  ASSERT_TRUE(console.WaitEvent(e, 2000));
  EXPECT_EQ(e.keyCode, 0x81);
  EXPECT_FALSE(console.WaitEvent(e, 0));
  EXPECT_EQ(e.kind, InputKind::kNothing);
}

// A time-out of 0 takes a key that has arrived (a long job looks for Esc without waiting).
TEST(TerminalConsole, TimeOutZeroTakesInputThatIsThere) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  pty.Type("a");
  InputEvent e;
  bool got = false;
  for (int i = 0; i < 200 && !got; ++i) {  // the byte crosses the pty in its own time
    got = console.WaitEvent(e, 0);
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(e.keyCode & 0xFF, 'a');
}

TEST(TerminalConsole, RingsTheBellForSoundAndForCharactersWithoutCodePage437Form) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  console.Flush();
  pty.Take();
  console.Sound(1000, 100);
  EXPECT_EQ(pty.Take(), "\a");
  pty.Type(
      "\xe2\x82\xac"
      "a");  // the euro sign, then a
  InputEvent e;
  ASSERT_TRUE(console.WaitEvent(e, 2000));
  EXPECT_EQ(e.keyCode, 0x1E61);
  EXPECT_EQ(pty.Take(), "\a");
}

TEST(TerminalConsole, SmallTerminalShowsTheMessageInsteadOfTheScreen) {
  Pty pty(70, 20);
  ASSERT_TRUE(pty.Ok());
  TerminalConsole console(pty.Slave(), "xterm-256color");
  EXPECT_TRUE(console.TooSmall());
  EXPECT_EQ(console.Width(), 80);  // the program keeps a usable size
  EXPECT_EQ(console.Height(), 25);
  FillScreen(console);
  console.Flush();
  std::string out = pty.Take();
  EXPECT_NE(out.find("Das Terminal ist zu klein: 70 x 20 Zeichen."), std::string::npos);
  EXPECT_EQ(out.find("ABCDEFG"), std::string::npos);
  pty.Type("\x1bOP");  // a key typed at the message is dropped
  InputEvent e;
  EXPECT_FALSE(console.WaitEvent(e, 200));
}

// A terminal type that cannot show a full screen is refused before anything reaches the
// terminal, and the refusal names a TERM value to use. nullptr stands for an unset TERM.
TEST(TerminalConsole, RefusesTerminalsWithoutFullScreen) {
  const char* saved = std::getenv("TERM");
  const std::string savedTerm = saved != nullptr ? saved : "";
  struct Case {
    const char* term;
    const char* why;
  };
  for (const Case& c : {Case{"dumb", "TERM=dumb"}, Case{"", "TERM ist nicht gesetzt"},
                        Case{nullptr, "TERM ist nicht gesetzt"}}) {
    SCOPED_TRACE(c.term != nullptr ? c.term : "(unset)");
    Pty pty(80, 24);
    ASSERT_TRUE(pty.Ok());
    termios before;
    ::tcgetattr(pty.Slave(), &before);
    if (c.term == nullptr) ::unsetenv("TERM");
    std::string message;
    try {
      TerminalConsole console(pty.Slave(), c.term);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    if (saved != nullptr) ::setenv("TERM", savedTerm.c_str(), 1);
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_NE(message.find("TERM=xterm-256color kavelo"), std::string::npos) << message;
    EXPECT_EQ(pty.Take(), "");
    termios after;
    ::tcgetattr(pty.Slave(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
  }
}

TEST(TerminalConsole, RestoreLeavesTheFullScreenState) {
  Pty pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  termios before;
  ::tcgetattr(pty.Slave(), &before);
  {
    TerminalConsole console(pty.Slave(), "xterm-256color");
    termios during;
    ::tcgetattr(pty.Slave(), &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    console.Flush();
    pty.Take();
    console.Restore();
    std::string out = pty.Take();
    EXPECT_NE(out.find("\x1b[?1000l"), std::string::npos) << "mouse reports off";
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "normal screen";
  }
  termios after;
  ::tcgetattr(pty.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

}  // namespace
}  // namespace kavelo
