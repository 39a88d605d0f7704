// The circuit diagram module's run state and help.
#include "raster/base/module_run.h"

#include "win32.h"

namespace raster {

CircuitRunState& CircuitRun() {
  static CircuitRunState state;
  return state;
}

void CircuitHelpShow() { HtmlHelpA(GetDesktopWindow(), CircuitRun().helpFile, 0, 0); }

void CircuitHelpTopicShow(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

}  // namespace raster
