// The circuit diagram module's settings: the settings library's box over the current
// field, and the module's working values of the user settings switches.
#include "devices/module_settings.h"

#include "boxes/box_model.h"
#include "frame/user_settings.h"
#include "settings/circuit_settings_box.h"
#include "ui/field_buttons.h"

using namespace modulekit;

namespace {

constexpr char kWireSection[] = "LogicalWireCable";

}  // namespace

WireCableSettings& WireCable() {
  static WireCableSettings settings;
  return settings;
}

void WireCableSettingsRead() {
  WireCableSettings& wire = WireCable();
  if (wire.loaded) return;
  SettingIntRead(kWireSection, "CableMode", &wire.cableMode, &wire.savedCableMode, 0, 1);
  SettingIntRead(kWireSection, "CableSignWithinPlace", &wire.cableSignWithinPlace, &wire.savedCableSignWithinPlace,
                 0, 1);
  wire.loaded = 1;
}

void ModuleSettingsBox(HWND owner) {
  // The box edits the switches the module works with; whatever it leaves in them is what
  // the module goes on with.
  WireCableSettingsRead();
  WireCableSettings& wire = WireCable();
  BoxSwitches& box = BoxModuleSwitches();
  settings::CircuitSwitches& s = settings::CircuitUserSwitches();
  s.cableMode = {wire.savedCableMode, wire.cableMode};
  s.cableSignWithinPlace = {wire.savedCableSignWithinPlace, wire.cableSignWithinPlace};
  s.wireCableRead = 1;
  s.animate = {box.animateCursor, box.animateCursor};
  s.boxConnect = {box.boxConnect, box.boxConnect};
  const INT_PTR result = settings::SetAramTervBoxRun(owner, ModuleSettingsDlgProc);
  wire.cableMode = s.cableMode.current;
  wire.savedCableMode = s.cableMode.saved;
  wire.cableSignWithinPlace = s.cableSignWithinPlace.current;
  wire.savedCableSignWithinPlace = s.cableSignWithinPlace.saved;
  box.animateCursor = s.animate.current;
  box.boxConnect = s.boxConnect.current;
  if (result != 0) UpdateModuleToolbar();
}

INT_PTR CALLBACK ModuleSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND || LOWORD(wParam) != IDCANCEL) return settings::SetAramTervDlg(dialog, message, wParam, lParam);
  settings::CircuitSwitches& s = settings::CircuitUserSwitches();
  const int32_t cableMode = s.cableMode.current, cableSign = s.cableSignWithinPlace.current;
  const INT_PTR handled = settings::SetAramTervDlg(dialog, message, wParam, lParam);
  s.cableMode.current = cableMode;
  s.cableSignWithinPlace.current = cableSign;
  return handled;
}
