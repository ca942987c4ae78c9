/*
 * Shows a grid of cells on a terminal through ncurses and gives the terminal back afterwards. The
 * constructor saves the shell's modes, starts ncurses and finds out which colours, blinking and
 * cursor shapes the terminal offers. Update compares each cell with the copy kept from the last
 * update and passes on only the differences; a resize or a message marks that copy invalid, so the
 * next Update draws everything. Leave undoes the set-up and has to run before the screen is
 * deleted, as the destructor does.
 */
#include "platform/terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Has to stand before curses.h, which otherwise may not declare cchar_t, setcchar and mvwadd_wch.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

// term.h names its capabilities as macros; these two would hide ordinary words.
#undef lines
#undef columns

#include "platform/cp437.h"

namespace kavelo {

namespace {

// xterm's mouse reports: presses and releases (1000), moves while a button is held (1002),
// coordinates as decimal numbers, so any column works (1006).
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Cursor styles of the Ss capability: a blinking underline and a blinking block, as on a
// PC screen.
constexpr int kShapeBlinkingBlock = 1;
constexpr int kShapeBlinkingUnderline = 3;
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
constexpr int kCursorVeryVisible = 2;

// The cells a line of UTF-8 text takes: one per character (the messages hold no wide ones).
int Utf8Width(const std::string& text) {
  int width = 0;
  for (unsigned char c : text) {
    // Continuation bytes (10xxxxxx) are skipped: "größer" has 8 bytes but takes 6 cells.
    if ((c & 0xC0) != 0x80) ++width;
  }
  return width;
}

// The lines broken at blanks so that each fits width cells; a word wider than the screen
// stands alone on its row.
std::vector<std::string> WrapAtBlanks(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    std::string row;
    std::size_t start = 0;
    while (start <= line.size()) {
      std::size_t end = line.find(' ', start);
      if (end == std::string::npos) end = line.size();
      std::string word = line.substr(start, end - start);
      // For a width of 10, "aaaa bbbb cccc" breaks after bbbb: 4 + 1 + 4 = 9 fits, 9 + 1 + 4 = 14
      // does not.
      if (!row.empty() && Utf8Width(row) + 1 + Utf8Width(word) > width) {
        rows.push_back(row);
        row.clear();
      }
      row += row.empty() ? word : " " + word;
      start = end + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

// A UTF-8 locale for the wide characters: the user's when it is one, otherwise C.UTF-8.
void UseUtf8Locale() {
  const char* set = std::setlocale(LC_CTYPE, "");
  if (set != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string StringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // tigetstr returns null for a capability the terminal lacks and -1 for a name that is no string
  // capability; both become an empty string.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
  return std::string(value);
}

// The refusal of a terminal type that cannot show a full screen (no type, a dumb terminal,
// one without cursor addressing), with the way out.
std::runtime_error CannotShow(const std::string& why) {
  return std::runtime_error(
      "Kavelo braucht ein Terminal mit Cursorsteuerung, aber " + why +
      ".\nBitte den Terminaltyp angeben, zum Beispiel: TERM=xterm-256color kavelo");
}

}  // namespace

TerminalDisplay::TerminalDisplay(int fd, const char* term) : fd_(fd) {
  const char* type = term != nullptr ? term : std::getenv("TERM");
  if (type == nullptr || *type == '\0') throw CannotShow("TERM ist nicht gesetzt");
  if (std::strcmp(type, "dumb") == 0) throw CannotShow("TERM=dumb hat keine");
  // Before newterm, because ncurses takes the character encoding from the locale.
  UseUtf8Locale();
  ::tcgetattr(fd_, &shellModes_);
  // The stream gets its own duplicate, so that fclose leaves the caller's fd open.
  int own = ::dup(fd_);
  file_ = own >= 0 ? ::fdopen(own, "r+") : nullptr;
  if (file_ == nullptr) {
    if (own >= 0) ::close(own);
    throw std::runtime_error("Das Terminal lässt sich nicht öffnen.");
  }
  screen_ = newterm(term, file_, file_);
  if (screen_ == nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    throw std::runtime_error("Unbekannter Terminaltyp: " + std::string(type));
  }
  set_term(screen_);
  if (StringCapability("cup").empty()) {
    // The destructor does not run when the constructor throws, so the screen and the stream are
    // freed by hand.
    delscreen(screen_);
    screen_ = nullptr;
    std::fclose(file_);
    file_ = nullptr;
    throw CannotShow("TERM=" + std::string(type) + " hat keine");
  }
  // Raw mode delivers Ctrl-C as a byte instead of a signal.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  // Otherwise ncurses may break off a refresh when input is waiting.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS >= PairCount(ColorDepth::k16)) {
      depth_ = ColorDepth::k16;
    } else if (COLORS >= 8 && COLOR_PAIRS >= PairCount(ColorDepth::k8)) {
      depth_ = ColorDepth::k8;
    }
    // Pair 0 cannot be redefined, so the pairs move up by one where there is room. If a depth
    // needs 64 pairs and 256 exist, index 0 becomes pair 1; with exactly 64 it stays on pair 0.
    if (depth_ != ColorDepth::kNone && COLOR_PAIRS > PairCount(depth_)) pairOffset_ = 1;
    for (int index = 0; index < PairCount(depth_); ++index) {
      int pair = index + pairOffset_;
      if (pair == 0) continue;  // fixed by the terminal
      int fg, bg;
      PairColors(index, depth_, &fg, &bg);
      init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
  canBlink_ = !StringCapability("blink").empty();
  cursorShapeFormat_ = StringCapability("Ss");
  // Put together now, so that the terminal guard can hold plain bytes that need no further call to
  // ncurses.
  leaveBytes_ = kMouseOff;
  leaveBytes_ += StringCapability("Se");
  leaveBytes_ += StringCapability("sgr0");
  leaveBytes_ += StringCapability("cnorm");
  leaveBytes_ += StringCapability("rmcup");
  size_ = {COLS, LINES};
  WriteRaw(kMouseOn);
}

// The screen is deleted before the stream is closed, because it still uses that stream.
TerminalDisplay::~TerminalDisplay() {
  Leave();
  if (screen_ != nullptr) delscreen(screen_);
  if (file_ != nullptr) std::fclose(file_);
}

void TerminalDisplay::WriteRaw(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (w <= 0) return;
    done += static_cast<std::size_t>(w);
  }
}

CellPoint TerminalDisplay::TakeTerminalSize() {
  winsize ws{};
  // If the call fails or reports 0 columns or rows, the size known so far stays in force.
  if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    CellPoint size{ws.ws_col, ws.ws_row};
    if (!(size == size_)) {
      resize_term(size.y, size.x);
      size_ = size;
      Invalidate();
    }
  }
  return size_;
}

void TerminalDisplay::Invalidate() {
  shownValid_ = false;
  cursorKnown_ = false;
  clearok(curscr, TRUE);
}

void TerminalDisplay::SetCursorShape(CursorShape shape) {
  if (!cursorShapeFormat_.empty()) {
    int style = shape == CursorShape::kBlock ? kShapeBlinkingBlock : kShapeBlinkingUnderline;
    curs_set(kCursorNormal);
    WriteRaw(tiparm(cursorShapeFormat_.c_str(), style));
  } else {
    curs_set(shape == CursorShape::kBlock ? kCursorVeryVisible : kCursorNormal);
  }
}

void TerminalDisplay::Update(const std::vector<Cell>& cells, int width, int height,
                             CellPoint cursor, bool cursorVisible, CursorShape shape) {
  int w = std::min(width, size_.x);
  int h = std::min(height, size_.y);
  // 80 x 30 and 100 x 24 both hold 2400 cells, so the count alone would miss the change of width.
  if (!shownValid_ || shownWidth_ != width || shown_.size() != cells.size()) {
    erase();
    shown_.assign(cells.size(), Cell{});
    shownWidth_ = width;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The index counts by the grid's width, not by the clipped w: in a grid 100 wide, column 5
      // of row 2 is cell 205 even if the terminal shows only 90.
      std::size_t i = static_cast<std::size_t>(y * width + x);
      const Cell& cell = cells[i];
      if (shownValid_ && shown_[i] == cell) continue;
      shown_[i] = cell;
      TerminalStyle style = StyleOfAttribute(cell.attr, depth_, canBlink_, pairOffset_);
      attr_t attrs = A_NORMAL;
      if (style.bold) attrs |= A_BOLD;
      if (style.blink) attrs |= A_BLINK;
      if (style.reverse) attrs |= A_REVERSE;
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, text, attrs, static_cast<short>(style.pair), nullptr);
      mvwadd_wch(stdscr, y, x, &cc);
    }
  }
  shownValid_ = true;
  bool visible = cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < w && cursor.y < h;
  if (visible) wmove(stdscr, cursor.y, cursor.x);
  wnoutrefresh(stdscr);
  doupdate();
  // A new shape for a hidden cursor is not sent yet; it goes out when the cursor appears, because
  // then the visibility differs.
  if (!cursorKnown_ || visible != shownCursorVisible_ || (visible && shape != shownShape_)) {
    if (visible) {
      SetCursorShape(shape);
    } else {
      curs_set(kCursorHidden);
    }
    cursorKnown_ = true;
    shownCursorVisible_ = visible;
    shownShape_ = shape;
  }
}

void TerminalDisplay::ShowMessage(const std::vector<std::string>& messageLines) {
  erase();
  std::vector<std::string> rows = WrapAtBlanks(messageLines, size_.x);
  // 3 rows on a height of 20 start at row (20 - 3) / 2 = 8; more rows than fit start at 0.
  int top = std::max(0, (size_.y - static_cast<int>(rows.size())) / 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int left = std::max(0, (size_.x - Utf8Width(rows[i])) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, rows[i].c_str(), -1);
  }
  curs_set(kCursorHidden);
  wnoutrefresh(stdscr);
  doupdate();
  shownValid_ = false;
  cursorKnown_ = false;
}

void TerminalDisplay::Bell() {
  beep();
}

void TerminalDisplay::Leave() {
  if (left_ || screen_ == nullptr) return;
  left_ = true;
  WriteRaw(kMouseOff);
  WriteRaw(StringCapability("Se"));
  curs_set(kCursorNormal);
  // endwin leaves the full screen; the modes set after it are those saved before ncurses started.
  endwin();
  ::tcsetattr(fd_, TCSADRAIN, &shellModes_);
}

}  // namespace kavelo
