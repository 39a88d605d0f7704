// The device modify pick.
#include "devices/device_modify_pick.h"

#include "devices/device_modify_dialog.h"
#include "toolbar_state.h"
#include "win32_user.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_DEVICE_MODIFY;
constexpr int32_t kPrompt = 405;
constexpr int32_t kStepFlags = 11;
constexpr int32_t kHighlight = 1;

}  // namespace

void DeviceModifyStart() { raster::RasterPickStart(kCommand, kPrompt, kStepFlags, DeviceModifyPick); }

int32_t DeviceModifyPick(void) {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kCommand, &column, &row)) return 0;
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &element, &part, 1) == 0 && part >= 1) {
    if (DeviceModifyDlg(originColumn, originRow, element, part, box, kHighlight) == 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else {
    MessageBeep(0);
  }
  DeviceModifyStart();
  return 0;
}
