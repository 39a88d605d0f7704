// The symbol change command and the dispatch to the symbol editors.
#include "boxes/box_commands.h"
#include "exchange/symbol_change.h"

#include "appl_dll_vez_mu.h"
#include "elementopen/element_open.h"
#include "devices/device_data.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

namespace {

constexpr int32_t kCommand = IDM_WIROGRAPH_SYMBOL_CHANGE;
constexpr int32_t kPrompt = 406;
constexpr int32_t kStepFlags = 11;

int32_t SymbolChangePick() {
  int32_t column = 0, row = 0;
  if (!raster::RasterPickedCell(kCommand, &column, &row)) return 0;
  int32_t originColumn = 0, originRow = 0, box = 0, element = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &element, &part, 1) == 0 && part == 0) {
    if (SymbolChangeDispatch(originColumn, originRow, element, box, kContinueSymbolChange, 1) == 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else {
    MessageBeep(0);
  }
  SymbolCommandRestart();
  return 0;
}

}  // namespace

int32_t& SymbolEditContinuation() {
  static int32_t continuation = kContinueNothing;
  return continuation;
}

void SymbolChangeStart() { raster::RasterPickStart(kCommand, kPrompt, kStepFlags, SymbolChangePick); }

int32_t SymbolChangeDispatch(int32_t column, int32_t row, int32_t element, int32_t box, int32_t continuation,
                             int32_t highlight) {
  SymbolEditContinuation() = continuation;
  if (box) return BoxRasterEdit(column, row, highlight);
  return EditPlacedSymbolDeviceData(column, row, element, highlight);
}

void SymbolCommandRestart() {
  switch (SymbolEditContinuation()) {
    case kContinueElementOpen: ElementOpenStart(); break;
    case kContinueNothing: break;
    default: SymbolChangeStart(); break;
  }
}

