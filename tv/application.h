#pragma once
// TApplication: the type a program derives its application object from. The standard
// factories build the desktop, status line and menu bar; a derived type passes its own
// (static functions named InitStatusLine, InitMenuBar, InitDeskTop) in a TProgInit.

#include "tv/program.h"

namespace kavelo {

class TApplication : public TProgram {
 public:
  TApplication();
  explicit TApplication(const TProgInit& init);
};

}  // namespace kavelo
