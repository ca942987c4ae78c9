#pragma once
// TStatusLine: the bottom row. It shows the keys of the first definition whose range of
// help contexts holds the current context, then the hint for that context. A key press or
// a click on a key sends the key's command, if it is enabled; keys of disabled commands
// show in the disabled colour. Update follows the help context of the view that runs the
// current loop.

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

namespace kavelo {

struct TStatusItem {
  std::string text;  // with ~hot~ marks; empty: a key that is not shown
  uint16_t keyCode = 0;
  uint16_t command = 0;
};

struct TStatusDef {
  uint16_t min = 0;
  uint16_t max = 0;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Colours: 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled,
  // 6 selected shortcut.
  const TPalette& GetPalette() const override;

  // The hint shown after the keys for a help context; empty: none.
  virtual std::string Hint(uint16_t helpCtx);
  // Takes the help context of the top view; redraws when it changed.
  void Update();
  // The keys shown now.
  const std::vector<TStatusItem>& Items() const;

 private:
  void FindItems();
  // The shown key at column x, or nullptr.
  const TStatusItem* ItemAt(int x) const;
  void DrawSelect(const TStatusItem* selected);

  std::vector<TStatusDef> defs_;
  const std::vector<TStatusItem>* items_ = nullptr;
};

}  // namespace kavelo
