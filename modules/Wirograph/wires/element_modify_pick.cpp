// The element pick on the raster and the origin of a placed part.
#include "wires/element_modify_pick.h"

#include <climits>
#include <cstdlib>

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
#include "work_area.h"

namespace {

constexpr int32_t kCommand = 13030;
constexpr int32_t kPrompt = 361;
constexpr int32_t kNoOrigin = 109;
constexpr int32_t kNotADevicePart = 909;
constexpr uint8_t kPointStatus = 1;
constexpr uint32_t kPartMask = 0xFFu << kCellPartShift;
constexpr uint32_t kElementMask = 0xFFFu << kCellElementShift;
constexpr uint32_t kIdentity = kPartMask | kElementMask | kCellBoxPart;

uint32_t Word(int plane, int32_t column, int32_t row) {
  const int32_t* word = LogicalWordRef(plane, column, row);
  return word ? static_cast<uint32_t>(*word) : 0;
}

HWND MessageOwner() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

int32_t ElementModifyStep();

void PickStart() {
  ProcessClear();
  StartRasterPointInput(nullptr, kPrompt, ModuleResourceInstance(), 0, 1);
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

int32_t RasterSymbolOrigin(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* box,
                           int32_t* device, int32_t* part, int32_t message) {
  const uint32_t content = Word(3, column, row);
  const uint32_t code = (content & kPartMask) >> kCellPartShift;
  if (!(Word(1, column, row) & kCellOccupied) || (content & kIdentity) == 0 || code > 248) return 1;
  // The origin of the part's frame; a free symbol may stand on the page more than once,
  // so the nearest origin of the same content is its own.
  int32_t best = INT_MAX;
  for (int32_t r = 0; r < kLogicalRows; ++r)
    for (int32_t c = 0; c < kLogicalColumns; ++c) {
      if (!(Word(1, c, r) & kCellOrigin) || (Word(3, c, r) & kIdentity) != (content & kIdentity)) continue;
      const int32_t distance = std::abs(c - column) + std::abs(r - row);
      if (distance >= best) continue;
      best = distance;
      *originColumn = c;
      *originRow = r;
    }
  if (best == INT_MAX) {
    if (message) VolmarkBoxQuestion(MessageOwner(), ModuleResourceInstance(), kNoOrigin, "", MB_ICONEXCLAMATION, 0);
    return 2;
  }
  *box = static_cast<int32_t>(content & kCellBoxPart);
  *device = static_cast<int32_t>((content & kElementMask) >> kCellElementShift);
  *part = static_cast<int32_t>(code);
  return 0;
}

void ElementModifyPickStandIn() {
  PressedToolBar(kCommand);
  PickStart();
}
