#pragma once
// TButton: a push button with a title (with a ~hot~ letter) and a command. It is pressed
// by a mouse press and release inside it, by its hot letter, by space while it has the
// focus, and by Enter while it is the default button (the dialog broadcasts cmDefault on
// Enter; a focused button becomes the default while it has the focus). Pressing sends the
// command as a command event (or broadcasts it to the owner with bfBroadcast); infoPtr is
// the button. The button is disabled while its command is disabled. It casts the standard
// shadow: half and full blocks on its right, upper half blocks below.

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

namespace kavelo {

// Button flags.
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;
inline constexpr uint8_t bfGrabFocus = 0x08;  // a click also gives the button the focus

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // Colours: 1 normal text, 2 default text, 3 selected text, 4 disabled text, 5 normal hot
  // letter, 6 default hot letter, 7 selected hot letter, 8 shadow (dialog colours 10 to 15).
  const TPalette& GetPalette() const override;

  // Draws the button up (false) or held down (true).
  virtual void DrawState(bool down);
  // Sends or broadcasts the command.
  virtual void Press();
  // Makes the button the dialog's default (Enter presses it) or not.
  void MakeDefault(bool enable);

  const std::string& Title() const { return title_; }
  uint16_t Command() const { return command_; }
  uint8_t Flags() const { return flags_; }
  bool IsDefault() const { return amDefault_; }

  // The characters of the shadow: right of the top row, right of the other rows, below.
  static constexpr uint8_t kShadowTop = 0xDC;
  static constexpr uint8_t kShadowSide = 0xDB;
  static constexpr uint8_t kShadowBottom = 0xDF;

 protected:
  // Disables the button while its command is disabled, enables it again with the command.
  void FollowCommandState();
  // The face's colour pair (normal in the low byte, hot letter in the high byte) for the
  // button's state: disabled, selected in an active group, the default one, or normal.
  uint16_t FaceColors() const;
  // Puts the title into b, centred on the face that starts at column indent (left-aligned
  // with bfLeftJust), in colors, cut before column faceEnd.
  void DrawTitle(TDrawBuffer& b, int faceEnd, int indent, uint16_t colors) const;

  std::string title_;
  uint16_t command_;
  uint8_t flags_;
  bool amDefault_;
};

}  // namespace kavelo
