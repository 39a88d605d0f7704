// The edited device's logical devices, its PHDEVICE row and the stand-ins of the
// logical-node storage.
#include "iedlib/device_rows.h"

#include <string>
#include <vector>

#include "frontleaf_standins.h"
#include "functions/function_types.h"
#include "iec/iec61850_entities.h"
#include "iec/library_objects.h"

namespace {

int ErrorBox(HWND owner, const std::string& text, const char* caption, UINT buttons) {
  return MessageBoxA(owner, text.c_str(), caption, buttons | MB_ICONERROR);
}

std::string TextOf(const char* text) { return text ? text : ""; }

}  // namespace

int32_t LogicalDevicesOfDeviceLoad(HWND owner, int32_t field, int32_t apparatus) {
  std::vector<LogicalDevice>& edited = LogicalDeviceWorkingSet();
  edited.clear();
  if (apparatus <= 0) return 0;
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(field, apparatus);
  } catch (const std::string& error) {
    return ErrorBox(owner, error, "Set Logical Devices [001]", MB_OKCANCEL) == IDCANCEL ? 1 : 0;
  }
  if (device.ID < 1) return 0;
  try {
    LogicalDevice proto;
    proto.SetOrderBy("NAME");
    edited = proto.QueryByPhysicalDevice(device.ID);
  } catch (const std::string& error) {
    return ErrorBox(owner, error, "Set Logical Devices [002]", MB_OKCANCEL) == IDCANCEL ? 1 : 0;
  }
  return 0;
}

int32_t PhysicalDeviceUpdate(HWND owner, int32_t field, int32_t apparatus, const char* fullDesignation,
                             int32_t place, int32_t rail, const char* designation) {
  const int32_t compound = PlanwiseFunctions().record.placementBits;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    const std::string name = TextOf(fullDesignation), description = TextOf(designation);
    if (device.ID < 1) {
      PhysicalDevice created;
      created.FIELDID = field;
      created.APPARATID = apparatus;
      created.AssignName(name);
      created.DESCRIPTION = description;
      created.FITTINGPLACEID = place;
      created.FITTINGPANELID = rail;
      created.COMPOUND = compound;
      created.Insert();
      return 0;
    }
    if (device.NAME == name && device.DESCRIPTION == description && device.FITTINGPLACEID == place &&
        device.FITTINGPANELID == rail && device.COMPOUND == compound)
      return 0;
    device.AssignName(name);
    device.DESCRIPTION = description;
    device.FITTINGPLACEID = place;
    device.FITTINGPANELID = rail;
    device.COMPOUND = compound;
    device.Update();
  } catch (const std::string& error) {
    ErrorBox(owner, error, "Apparat SQL Update [001]", MB_OK);
    return 1;
  }
  return 0;
}

void CompoundPositionsLoadStandIn(int32_t, int32_t) { CoverFeatureStepStandIn("CompoundPositionsLoad"); }

void CompoundPositionsSaveStandIn(int32_t, int32_t) { CoverFeatureStepStandIn("CompoundPositionsSave"); }

int32_t DeviceLogicalNodesSaveStandIn(HWND, int32_t, int32_t) {
  CoverFeatureStepStandIn("DeviceLogicalNodesSave");
  return 0;
}
