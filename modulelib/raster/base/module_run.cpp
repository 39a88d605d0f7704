// The circuit diagram module's run state and help.
#include "raster/base/module_run.h"

#include "win32.h"

CircuitRunState& CircuitRun() {
  static CircuitRunState state;
  return state;
}

void CircuitHelpShow() { HtmlHelpA(GetDesktopWindow(), CircuitRun().helpFile, 0, 0); }
