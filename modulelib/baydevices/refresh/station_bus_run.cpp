// The station-bus module's run state that its frame fills.
#include "baydevices/station_bus_run.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace baydevices {

namespace {
constexpr const char* kVersion = "V10.1.220410";
}  // namespace

const int32_t kBaylogicDefaultTextIds[25] = {121, 122, 139, 101, 106, 146, 147, 148, 180, 200, 237, 196, 197,
                                             198, 140, 141, 255, 519, 199, 109, 143, 144, 145, 256, 518};

StationBusRunState& StationBusRun() {
  static StationBusRunState state;
  return state;
}

const char* BaylogicDefaultText(int32_t id) {
  for (int i = 0; i < 25; ++i)
    if (kBaylogicDefaultTextIds[i] == id) return StationBusRun().defaultTexts[i];
  return "";
}

INT_PTR ShowIecAboutBox(HWND window) { return BoxAbout(window, ModuleResourceInstance(), 1, kVersion); }

}  // namespace baydevices
