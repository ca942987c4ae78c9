/*
 * Passes TProgram a set of three factory functions, its own defaults or a derived type's.
 */
#include "tv/application.h"

namespace kavelo {

TApplication::TApplication()
    : TProgram(
          TProgInit{&TProgram::InitStatusLine, &TProgram::InitMenuBar, &TProgram::InitDeskTop}) {}

TApplication::TApplication(const TProgInit& init) : TProgram(init) {}

}  // namespace kavelo
