// The part exchange pick: a placed part exchanged with another part of its device, a pin
// of a box device with another of the device's terminals.
#include "parts/part_exchange_pick.h"

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "boxes/box_terminals.h"
#include "command_sequencer.h"
#include "elementopen/raster_edit_commands.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "parts/part_exchange.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_PART_EXCHANGE;
constexpr int32_t kPrompt = 404;
// A point on the raster, snapped as every raster edit command snaps it.
constexpr int32_t kStepFlags = 11;

int32_t PartExchangeStep();

void PickStart() {
  raster::RasterPickStart(kCommand, kPrompt, kStepFlags, PartExchangeStep);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = kCommand;
}

int32_t PartExchangeStep() {
  // The prompt line is reset and, with a point, the command's button pressed again.
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kCommand, &column, &row, nullptr, nullptr)) return 0;
  int32_t originColumn = 0, originRow = 0, box = 0, device = 0, part = 0;
  const int32_t found = raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &device, &part, 1);
  if (found != 0 || part < 1 || device < 1) {
    MessageBeep(0);
  } else if (box == 0) {
    const int32_t result = SymbolPartExchange(originColumn, originRow, device, part);
    if (result != 0) WindowRedraw();
    // A result of 0 (nothing done or the user left) ends the command.
    if (result == 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else if (!IsBoxPin(column, row)) {
    MessageBeep(0);
  } else if (BoxTerminalExchange(column, row, originColumn, originRow, device, part) == 0) {
    // A box device's pin is exchanged with another of its terminals; 0 ends the command.
    EnabledToolBarAll();
    return 0;
  }
  PickStart();
  return 0;
}

}  // namespace

void StartPartExchangePick() { PickStart(); }
