#pragma once
// TWindow: a framed group on the desktop with a title, window flags (move, grow, close,
// zoom), an optional number 1..9 (Alt+number selects it) and one of three palettes.
// Tab and Shift+Tab move between its controls; cmClose closes it after Valid(cmClose)
// (a modal window turns it into cmCancel instead); cmZoom toggles the largest size.

#include <string>
#include <string_view>

#include "tv/group.h"

namespace kavelo {

class TFrame;

// Window flags (TWindow::flags).
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

inline constexpr int wnNoNumber = 0;

// Window palettes (TWindow::palette).
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int number);

  virtual std::string GetTitle() const { return title_; }
  void SetTitle(std::string_view title);
  // Closes the window when Valid(cmClose) agrees: it is removed and deleted.
  virtual void Close();
  virtual void Zoom();

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // Colours: 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page, 5 scroll bar
  // controls, 6 scroller normal text, 7 scroller selected text, 8 reserved.
  const TPalette& GetPalette() const override;

  TRect DragLimits() const;
  TPoint MinimumSize();
  TPoint MaximumSize();

  static constexpr TPoint kMinWinSize{16, 6};

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  int number;
  int palette = wpBlueWindow;
  TFrame* frame = nullptr;
  TRect zoomRect;
  // The window's own place and size on the desktop of an 80x25 screen (the constructor's
  // bounds), and the largest size it grows to on a larger desktop (its own size: it keeps
  // it). The desktop places it by these (window_place.h) when it is inserted and resized.
  TRect designBounds;
  TPoint growLimit;

 private:
  std::string title_;
};

}  // namespace kavelo
