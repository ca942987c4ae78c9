#pragma once
// TLabel: the caption of a control (its link). A click on the label, or the label's hot
// letter (with Alt, or alone when the focused control leaves the key), selects the linked
// control. While the linked control has the focus the label is drawn highlighted.

#include <string_view>

#include "tv/static_text.h"

namespace kavelo {

class TLabel : public TStaticText {
 public:
  // link is the control the label names (not owned; it lives in the same group).
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Colours: 1 normal text, 2 highlighted text, 3 normal hot letter, 4 highlighted hot
  // letter (dialog colours 7, 8, 9, 9).
  const TPalette& GetPalette() const override;

  TView* Link() const { return link_; }
  bool Highlighted() const { return light_; }

 private:
  void FocusLink(TEvent& event);

  TView* link_;
  bool light_ = false;
};

}  // namespace kavelo
