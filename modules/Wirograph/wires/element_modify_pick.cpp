// The element pick on the raster.
#include "wires/element_modify_pick.h"

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "devices/device_data.h"
#include "devices/device_modify_dialog.h"
#include "frame/circuit_module.h"
#include "frame/frame_utils.h"
#include "frame/module_entry.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "message_box.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "wires/raster_symbols.h"
#include "wires/raster_trace.h"
#include "work_area.h"

namespace {

constexpr int32_t kCommand = 13030;
constexpr int32_t kPrompt = 361;
constexpr int32_t kNotADevicePart = 909;
constexpr uint8_t kPointStatus = 1;

HWND MessageOwner() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

int32_t ElementModifyStep();

void PickStart() {
  ProcessClear();
  StartRasterPointInput(nullptr, kPrompt, ModuleResourceInstance(), 1, 0);
  ProcessItem(ElementModifyStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = kCommand;
  CommandProcessing();
}

int32_t ElementModifyStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (status != kPointStatus) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t column = 0, row = 0;
  PointToGridCell(history[0], history[1], &column, &row);
  int32_t originColumn = 0, originRow = 0, box = 0, device = 0, part = 0;
  const int32_t found = RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &device, &part, 1);
  if (found == 0 && part > 0 && device > 0) {
    if (DeviceModifyDlg(originColumn, originRow, device, part, box, 1) != 0) WindowRedraw();
  } else if (found == 0 && part == 0 && box == 0 && device > 0) {
    // A free symbol: its element is its symbol number.
    if (EditPlacedSymbolDeviceData(originColumn, originRow, device, 1) != 0) WindowRedraw();
  } else if (found == 0) {
    VolmarkBoxQuestion(MessageOwner(), ModuleResourceInstance(), kNotADevicePart, "", MB_ICONINFORMATION, 0);
  } else if (found == 1) {
    MessageBeep(0);
  }
  PickStart();
  return 0;
}

}  // namespace

void ElementModifyPickStandIn() {
  PressedToolBar(kCommand);
  PickStart();
}
