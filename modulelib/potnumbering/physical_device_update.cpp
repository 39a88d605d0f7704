// The device row update of the project database.
#include "potnumbering/physical_device_update.h"

#include <string>

#include "iec/iec61850_entities.h"

using namespace modulelib;

namespace potnumbering {

void UpdatePhysicalDevice(HWND owner, int32_t field, int32_t apparatus, const char* designation, int32_t placeId,
                          int32_t panelId, const char* description) {
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string&) {
    return;
  }
  if (device.ID <= 0) return;
  const std::string name = designation ? designation : "";
  const std::string text = description ? description : "";
  bool changed = false;
  if (device.NAME != name) {
    device.SetName(name);
    changed = true;
  }
  if (device.DESCRIPTION != text) {
    device.SetDescription(text);
    changed = true;
  }
  if (device.FITTINGPLACEID != placeId) {
    device.FITTINGPLACEID = placeId;
    changed = true;
  }
  if (device.FITTINGPANELID != panelId) {
    device.FITTINGPANELID = panelId;
    changed = true;
  }
  if (!changed) return;
  try {
    device.Update();
  } catch (const std::string& failure) {
    if (owner) MessageBoxA(owner, failure.c_str(), "Apparat SQL Update [001]", MB_ICONERROR | MB_OK);
  }
}

}  // namespace potnumbering
