#pragma once
// TPushButton: a button three rows high that looks pressed while the mouse holds it. The
// title (with its ~hot~ letter) stands centred on the middle row inside a frame: double lines
// all round for the default button, double lines top and left and single lines right and
// bottom otherwise, and half blocks (the face sunk in) while it is pressed. A mouse press
// inside presses it; it stays pressed until the button is released, and then the event
// becomes the button's command (a command event with infoPtr the button). Keys work as on
// TButton (hot letter, space while focused, Enter while default). No shadow.

#include <cstdint>
#include <string_view>

#include "tv/button.h"

namespace kavelo {

class TPushButton : public TButton {
 public:
  // bounds should be three rows high; the frame takes the first and last row.
  TPushButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

  bool Pressed() const { return pressed_; }

  // The frame characters (code page 437).
  struct FrameChars {
    uint8_t topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
  };
  static constexpr FrameChars kDefaultFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};
  static constexpr FrameChars kNormalFrame{0xC9, 0xCD, 0xB8, 0xBA, 0xB3, 0xD3, 0xC4, 0xD9};
  static constexpr FrameChars kPressedFrame{0xDC, 0xDC, 0xDC, 0xDE, 0xDD, 0xDF, 0xDF, 0xDF};

 private:
  bool pressed_ = false;
};

}  // namespace kavelo
