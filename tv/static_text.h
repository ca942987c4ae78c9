#pragma once
// TStaticText: a fixed text in a dialog. A carriage return breaks the line; the control
// character 3 at the start of a line centres that line (and the lines it wraps into); a
// line wider than the view wraps at the last blank that fits, or is cut at the view's width
// when a single word is wider. Text that does not fit below is not shown.

#include <string>
#include <string_view>

#include "tv/view.h"

namespace kavelo {

// The control character that centres a line of a static text.
inline constexpr char kCentreMark = '\x03';

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  void Draw() override;
  // Colour 1: the text (dialog colour 6).
  const TPalette& GetPalette() const override;
  // The text drawn; a derived type may compute it.
  virtual std::string GetText() const { return text_; }

 protected:
  std::string text_;
};

}  // namespace kavelo
