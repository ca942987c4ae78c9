#pragma once
// THelpWindow: the window "Hilfe" with a frame, a vertical scroll bar and the help viewer on
// a help file that it owns. Esc closes it (a modal help window ends with cmCancel).

#include <cstdint>
#include <memory>

#include "tv/help_file.h"
#include "tv/window.h"

namespace kavelo {

class THelpViewer;

class THelpWindow : public TWindow {
 public:
  // file must be Ok(); the window shows the topic of context, centred in its owner (on a
  // larger desktop it grows up to kGrowLimit, and the topic is laid out for the width).
  THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);

  void HandleEvent(TEvent& event) override;
  // The cyan window's colours; colour 8 (the viewer's cross references) is the cyan frame's
  // passive colour.
  const TPalette& GetPalette() const override;

  THelpViewer* Viewer() const { return viewer_; }

  static constexpr int kWidth = 66;
  static constexpr int kHeight = 20;
  // The largest size it grows to on a larger terminal.
  static constexpr TPoint kGrowLimit{80, 40};

 private:
  std::unique_ptr<THelpFile> file_;
  THelpViewer* viewer_ = nullptr;
};

}  // namespace kavelo
