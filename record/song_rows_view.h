#pragma once
// TSongRowsView: the song lines of the song dialog, one row per song from the dialog's top
// row on, the current song highlighted. It is not selectable (the focus stays in the input
// lines); a click on a line makes that song current, the mouse wheel scrolls.

#include <functional>
#include <string>
#include <vector>

#include "tv/view.h"

namespace kavelo {

class TSongRowsView : public TView {
 public:
  // lines() gives the texts, current() the highlighted line, top() the first line shown;
  // onPick(index) is called for a click on a line.
  TSongRowsView(const TRect& bounds, std::function<std::vector<std::string>()> lines,
                std::function<std::size_t()> current, std::function<std::size_t()> top,
                std::function<void(std::size_t)> onPick);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Colours: 1 normal line, 2 current line (dialog colours 26 and 27).
  const TPalette& GetPalette() const override;

 private:
  std::function<std::vector<std::string>()> lines_;
  std::function<std::size_t()> current_;
  std::function<std::size_t()> top_;
  std::function<void(std::size_t)> onPick_;
};

}  // namespace kavelo
