// The element open and follow commands and the jump to a connector's target.
#include "elementopen/element_open.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "raster/connections/link_jump.h"
#include "elementopen/page_connect_action.h"
#include "raster/connections/page_connector.h"
#include "devices/device_modify_dialog.h"
#include "exchange/symbol_change.h"
#include "cables/core_mark_edit.h"
#include "raster/wires/bus_wires.h"
#include "terminals/terminal_modify.h"
#include "wirecommands/drawn_wire_commands.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "identify.h"
#include "record_api.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "stores/field_unit.h"
#include "terminals/place_areas.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/page_links.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace {

constexpr int32_t kOpenCommand = IDM_WIROGRAPH_ELEMENT_MODIFY;
constexpr int32_t kFollowCommand = IDM_WIROGRAPH_LINK_FOLLOW;
constexpr int32_t kPrompt = 361;
constexpr int32_t kStepFlags = 11;
constexpr int32_t kNotOpenedHere = 909;
constexpr int32_t kDrawnWireFirst = 800001, kDrawnWireLast = 800128;
constexpr int32_t kJumpKeysOnly = 200;
constexpr uint32_t kOccupiedBit = 1u << 0;
constexpr uint32_t kStyleBit = 1u << 4;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

bool Occupied(int32_t column, int32_t row) { return Word(1, column, row) & kOccupiedBit; }
bool IsConnector(int32_t column, int32_t row) { return raster::IsPageConnectorCell(column, row); }
bool StyleBit(int32_t column, int32_t row) { return Word(2, column, row) & kStyleBit; }

// The drawing is searched at the point taken as the last entered point, which is put
// back afterwards.
bool DrawnWireAtRubberPoint() {
  BaseState* state = ModuleBaseState();
  if (!state) return false;
  double point[2] = {};
  GetRubPoint(point);
  const double savedX = state->PointHistory[0], savedY = state->PointHistory[1];
  state->PointHistory[0] = point[0];
  state->PointHistory[1] = point[1];
  const bool found = SearchExistItem(2) != 0;
  const int32_t type = found ? GetGrafikType() : 0;
  state->PointHistory[0] = savedX;
  state->PointHistory[1] = savedY;
  return type >= kDrawnWireFirst && type <= kDrawnWireLast;
}

int32_t& CurrentCommand() { return raster::CurrentJumpTarget().command; }

// The right-button mode of the base while no target is under the cursor.
int32_t& PlainKeyMode() {
  static int32_t mode = 0;
  return mode;
}

void KeyModeSet(bool jumpKeysOnly) {
  if (BaseState* state = ModuleBaseState()) state->RightButtonMode = jumpKeysOnly ? kJumpKeysOnly : PlainKeyMode();
}

HWND MessageOwner() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

void NotOpenedHere() {
  VolmarkBoxQuestion(MessageOwner(), ModuleResourceInstance(), kNotOpenedHere, "", MB_ICONINFORMATION, 0);
}

int32_t ElementOpenPick();
int32_t LinkFollowPick();

void PickStart(int32_t command, CommandStepProc step) {
  CurrentCommand() = command;
  if (BaseState* state = ModuleBaseState(); state && state->RightButtonMode != kJumpKeysOnly)
    PlainKeyMode() = state->RightButtonMode;
  raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
  jump.field = jump.page = -1;
  raster::RasterPickStart(command, step, ElementOpenCursor, kPrompt, kStepFlags, 1);
}

// What a click on the cell opens; false when the command must not start again.
bool OpenAt(int32_t column, int32_t row) {
  if (Occupied(column, row) && logical::LogicalCellKind(column, row) == logical::kKindFieldName) {
    PlaceIdentifierTurn(column, row);
    return true;
  }
  if (IsConnector(column, row)) return PageConnectAction(column, row, 0, 1) != 0;
  if (raster::RasterPointIsCode252(column, row)) {
    circuit::CoreMarkEdit(column, row, 1);
    return true;
  }
  if (logical::IsLogicalCellTerminal(column, row)) {
    LogicalTerminalModify(column, row, 1);
    return true;
  }
  if (StyleBit(column, row)) {
    raster::BusWireChangeRun(column, row, 1);
    return true;
  }
  int32_t originColumn = 0, originRow = 0, box = 0, device = 0, part = 0;
  const int32_t found = raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &device, &part, 0);
  if (found == 0 && part > 0 && device > 0) {
    if (DeviceModifyDlg(originColumn, originRow, device, part, box, 1) != 0) WindowRedraw();
    return true;
  }
  if (found == 0 && part == 0 && (device > 0 || box)) {
    // A plain symbol (its element is its symbol number) or a box element: its editor,
    // the command ending when nothing was changed.
    if (SymbolChangeDispatch(originColumn, originRow, device, box, kContinueElementOpen, 1) == 0) {
      EnabledToolBarAll();
      return false;
    }
    WindowRedraw();
    return true;
  }
  if (found == 0) {
    NotOpenedHere();
    return true;
  }
  if (SearchExistItem(REC_POLYLINE) != 0) {
    // The drawn element found at the point, in the work area: the drawn wire editor.
    if (DrawnWireChangeOne() != 0) {
      EnabledToolBarAll();
      return false;
    }
    return true;
  }
  MessageBeep(0);
  return true;
}

int32_t ElementOpenPick() {
  int32_t column = 0, row = 0;
  double x = 0, y = 0;
  const uint8_t status = raster::RasterPickRead(&column, &row, &x, &y);
  if (status == 1) {
    PressedToolBar(kOpenCommand);
    raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
    jump.viewX = x;
    jump.viewY = y;
    if (OpenAt(column, row)) ElementOpenStart();
    return 0;
  }
  if (status == 2 || status == 105 || status == 200) {
    JumpToConnectionTarget();
    return 0;
  }
  KeyModeSet(false);
  EnabledToolBarAll();
  return 0;
}

int32_t LinkFollowPick() {
  int32_t column = 0, row = 0;
  const uint8_t status = raster::RasterPickRead(&column, &row);
  if (status == 1 || status == 105) {
    JumpToConnectionTarget();
    return 0;
  }
  KeyModeSet(false);
  EnabledToolBarAll();
  return 0;
}

}  // namespace

raster::RasterLinkTarget ElementOpenTargetAt(int32_t column, int32_t row, bool (*drawnWire)()) {
  raster::RasterLinkTarget target;
  target.cursor = raster::LinkCursor::Ok;
  if (Occupied(column, row) && logical::LogicalCellKind(column, row) == logical::kKindFieldName) return target;
  if (IsConnector(column, row)) {
    raster::RasterLinkTarget connector = raster::ConnectorLinkTarget(column, row);
    if (!connector.found) connector.cursor = raster::LinkCursor::Ok;
    return connector;
  }
  if (raster::RasterPointIsCode252(column, row) || raster::RasterPointHasLink(column, row) || logical::IsLogicalCellTerminal(column, row))
    return target;
  if (StyleBit(column, row)) {
    raster::RasterLinkTarget bus = raster::BusWireLinkTarget(column, row, raster::LinkCursor::GoLeft);
    if (!bus.found) bus.cursor = raster::LinkCursor::Ok;
    return bus;
  }
  if (column >= 1 && StyleBit(column - 1, row)) {
    raster::RasterLinkTarget bus = raster::BusWireLinkTarget(column, row, raster::LinkCursor::GoRight);
    if (!bus.found) bus.cursor = raster::LinkCursor::Ok;
    return bus;
  }
  int32_t originColumn = 0, originRow = 0, box = 0, device = 0, part = 0;
  if (raster::RasterSymbolOrigin(column, row, &originColumn, &originRow, &box, &device, &part, 0) == 0) return target;
  target.cursor = drawnWire && drawnWire() ? raster::LinkCursor::Ok : raster::LinkCursor::Bad;
  return target;
}

void ElementOpenCursor(int32_t flags) {
  (void)flags;
  raster::JumpTargetClear();
  rubber_no(0);
  double point[2] = {};
  GetRubPoint(point);
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  const raster::RasterLinkTarget target = ElementOpenTargetAt(column, row, DrawnWireAtRubberPoint);
  static HCURSOR shown = nullptr;
  HCURSOR cursor = raster::LinkCursorHandle(target.cursor);
  if (cursor && cursor != shown) {
    SetPointInputCursor(cursor);
    shown = cursor;
  }
  // Over a target only the keys that end the input pass, so End jumps.
  KeyModeSet(target.found);
  if (target.found) raster::JumpTargetStore(target, point[0], point[1]);
}

void ElementOpenStart() { PickStart(kOpenCommand, ElementOpenPick); }

void StartElementModifyPick() { ElementOpenStart(); }

void LinkFollowStart() { PickStart(kFollowCommand, LinkFollowPick); }

void JumpToConnectionTarget() {
  raster::ConnectionJumpTarget& jump = raster::CurrentJumpTarget();
  const int32_t command = CurrentCommand();
  KeyModeSet(false);
  if (jump.field < 1 || jump.field > 255 || jump.page < 1) {
    MessageBeep(0);
  } else if (raster::RasterJumpGo(jump.field, jump.page, jump.x, jump.y, jump.viewX, jump.viewY) == 0 && command == 0) {
    // Asked by a tool window: the cursor goes onto the target and no command runs.
    jump.lastJump = 1;
    PointToGridCell(jump.x, jump.y, &jump.lastColumn, &jump.lastRow);
    raster::MouseCursorToPoint(jump.x, jump.y);
    return;
  }
  if (command == kOpenCommand)
    ElementOpenStart();
  else if (command == kFollowCommand)
    LinkFollowStart();
}
