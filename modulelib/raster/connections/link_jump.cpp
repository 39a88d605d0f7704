// The cross-reference targets under the cursor and the jump to them.
#include "raster/connections/link_jump.h"

#include <cstdio>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "raster/connections/page_connector.h"
#include "coordinates.h"
#include "designation.h"
#include "drawing_size.h"
#include "raster/connections/field_switch.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "plans/plan_pages.h"
#include "raster/wires/page_links.h"
#include "raster/wires/jump_target.h"
#include "point_input.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr uint32_t kOccupiedBit = 1u << 0;
constexpr uint32_t kConnectionPointBit = 1u << 16;
constexpr uint32_t kOriginBit = 1u << 17;
constexpr uint32_t kStyleBit = 1u << 4;
constexpr uint32_t kStyleOwnerBit = 1u << 7;
constexpr int kFirstLinkCommand = 2056;
constexpr WPARAM kModuleClose = 21004;
constexpr WPARAM kCoverPageStart = 32105;

uint32_t Word(int plane, int32_t column, int32_t row) {
  return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
}

bool StyleBit(int32_t column, int32_t row) { return logical::LogicalCellInside(column, row) && (Word(2, column, row) & kStyleBit); }

}  // namespace

void RasterPickStart(int32_t command, CommandStepProc step, RubberBandProc rubber, int32_t prompt, int32_t stepFlags,
                     int32_t arrowsOnly) {
  ProcessClear();
  StartRasterPointInput(rubber, prompt, ModuleResourceInstance(), stepFlags, arrowsOnly);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  PressedToolBar(command);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = command;
  CommandProcessing();
}

uint8_t RasterPickRead(int* column, int* row, double* x, double* y) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  PointToGridCell(history[0], history[1], column, row);
  if (x) *x = history[0];
  if (y) *y = history[1];
  return status;
}

HCURSOR LinkCursorHandle(LinkCursor kind) {
  static const char* const kNames[] = {nullptr, "OkCursor", "BadCursor", "GoRight", "GoLeft", "GoUp", "GoDown"};
  static HCURSOR loaded[7] = {};
  static bool tried = false;
  if (!tried) {
    tried = true;
    for (int i = 1; i < 7; ++i) loaded[i] = LoadCursorA(ModuleResourceInstance(), kNames[i]);
  }
  return loaded[static_cast<int>(kind)];
}

LinkCursor ConnectorArrow(int rotation) {
  switch (rotation & 3) {
    case 1: return LinkCursor::GoRight;
    case 2: return LinkCursor::GoUp;
    case 3: return LinkCursor::GoLeft;
    default: return LinkCursor::GoDown;
  }
}

RasterLinkTarget ConnectorLinkTarget(int32_t column, int32_t row) {
  RasterLinkTarget target;
  const uint32_t flags = Word(1, column, row);
  if (!(flags & kOccupiedBit) || !(flags & kOriginBit) || logical::LogicalCellKind(column, row) != logical::kKindPageConnector) return target;
  if (Word(4, column, row) == 0 || (Word(2, column, row) & kConnectorLeaveBit)) return target;
  const PageConnectTarget packed = PageConnectTargetOf(column, row);
  target.field = packed.field;
  target.page = packed.page;
  target.column = packed.column;
  target.row = packed.row;
  // A connector that is a connection point, or whose word names no page or column, leads
  // nowhere.
  if (!(flags & kConnectionPointBit) && packed.page != 0 && packed.column != 0) {
    target.found = true;
    target.cursor = ConnectorArrow(static_cast<int>((flags >> 18) & 3));
  }
  return target;
}

RasterLinkTarget BusWireLinkTarget(int32_t column, int32_t row, LinkCursor arrow) {
  RasterLinkTarget target;
  const uint32_t number = Word(4, column, row);
  if (number == 0) return target;
  target.field = FieldUnit().currentField;
  target.page = static_cast<int>((number >> 7) & 0x1FF);
  target.column = static_cast<int>((number >> 16) & 0xFF);
  target.row = static_cast<int>(number >> 24);
  if (target.page != 0 && target.column != 0 && !(Word(1, column, row) & kConnectionPointBit)) {
    target.found = true;
    target.cursor = arrow;
  }
  return target;
}

RasterLinkTarget RasterLinkTargetAt(int32_t column, int32_t row) {
  const uint32_t flags = Word(1, column, row);
  if ((flags & kOccupiedBit) && (flags & kOriginBit) && logical::LogicalCellKind(column, row) == logical::kKindPageConnector)
    return ConnectorLinkTarget(column, row);
  if (StyleBit(column, row))
    return BusWireLinkTarget(column, row,
                             (Word(2, column, row) & kStyleOwnerBit) ? LinkCursor::GoUp : LinkCursor::GoLeft);
  if (StyleBit(column - 1, row)) return BusWireLinkTarget(column, row, LinkCursor::GoRight);
  if (StyleBit(column, row - 1))
    return BusWireLinkTarget(column, row,
                             (Word(2, column, row - 1) & kStyleOwnerBit) ? LinkCursor::GoDown : LinkCursor::GoRight);
  return RasterLinkTarget{};
}

void JumpTargetClear() {
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  jump.field = jump.page = -1;
  jump.x = jump.y = 0;
  jump.coverLink = 0;
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits &= ~kMenuJumpEntry;
}

void JumpTargetStore(const RasterLinkTarget& target, double cursorX, double cursorY) {
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  jump.field = target.field;
  jump.page = target.page;
  const bool valid = target.field >= 1 && target.field <= 255 && target.page >= 1;
  if (valid) {
    GridCellToPoint(target.column, target.row, &jump.x, &jump.y);
    if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kMenuJumpEntry;
  }
  jump.viewX = cursorX;
  jump.viewY = cursorY;
}

int RasterJumpGo(int field, int page, double x, double y, double cursorX, double cursorY) {
  if (field == FieldUnit().currentField) {
    if (page != CurrentFieldState().pageNumber) {
      GoToPage(page);
      SetDrawingSize();
      ViewSet();
      SetSrollButtom();
      WindowRedraw();
      SetPageToolbarButtons();
    }
  } else {
    // The module's field switch stores the page and the field's records, reads the
    // target field's and opens the old field again when the new one does not open.
    if (SwitchCurrentField(field, page) != 0) {
      LastEnteredPointSet(cursorX, cursorY);
      return 1;
    }
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
    WindowRedraw();
    SetPageToolbarButtons();
  }
  LastEnteredPointSet(x, y);
  return 0;
}

int RasterPointIsCode252(int32_t column, int32_t row) {
  if (!(Word(1, column, row) & kOccupiedBit)) return 0;
  return (Word(3, column, row) & 0x1FFFFEu) == (static_cast<uint32_t>(logical::kKindCableMark2) << 1) ? 1 : 0;
}

int ConnectionPointFreeSide(int32_t column, int32_t row, int direction) {
  auto freeAt = [](int32_t c, int32_t r) { return !logical::LogicalCellInside(c, r) || !(Word(1, c, r) & kOccupiedBit); };
  if (freeAt(column, row - 1)) return 2;
  if (freeAt(column, row + 1)) return 0;
  if (freeAt(column - 1, row)) return 3;
  if (freeAt(column + 1, row)) return 1;
  return direction;
}

int LinkTargetAtCell(double* x, double* y, int32_t column, int32_t row, int* field, int* page, int* direction) {
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  jump.linkX = *x;
  jump.linkY = *y;
  int32_t targetField = 0, targetPage = 0;
  if (!raster::FindLinkAt(CurrentFieldState().pageNumber, x, y, &targetField, &targetPage)) return 0;
  *field = targetField;
  *page = targetPage;
  const uint32_t flags = Word(1, column, row);
  if ((flags & kOccupiedBit) && (flags & kConnectionPointBit)) *direction = ConnectionPointFreeSide(column, row, *direction);
  return 1;
}

void UpdateLinkCursor() {
  LinkCursorHandle(LinkCursor::Default);
  JumpTargetClear();
  double point[2] = {};
  GetRubPoint(point);
  int32_t column = 0, row = 0;
  PointToGridCell(point[0], point[1], &column, &row);
  RasterLinkTarget target = RasterLinkTargetAt(column, row);
  if (!target.found) {
    int field = 0, page = 0, direction = 0;
    double x = point[0], y = point[1];
    if (LinkTargetAtCell(&x, &y, column, row, &field, &page, &direction)) {
      CurrentJumpTarget().coverLink = 1;
      target.found = true;
      target.field = field;
      target.page = page;
      target.cursor = direction == 1   ? LinkCursor::GoRight
                      : direction == 2 ? LinkCursor::GoUp
                      : direction == 3 ? LinkCursor::GoLeft
                                       : LinkCursor::GoDown;
      point[0] = x;
      point[1] = y;
      PointToGridCell(x, y, &target.column, &target.row);
    }
  }
  SetPointInputCursor(target.found ? LinkCursorHandle(target.cursor) : nullptr);
  if (target.found) JumpTargetStore(target, point[0], point[1]);
}

int JumpToLinkTarget(int command) {
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  if (jump.page < 1 || jump.field < 1 || jump.field > 255) return 0;
  DesignationWindowClear(0);
  if (jump.coverLink) {
    // Several links at the point are offered in the link menu, whose choice comes back
    // as a command of its own.
    const int32_t page = CurrentFieldState().pageNumber;
    if (command < kFirstLinkCommand) {
      if (raster::HasSeveralLinksAt(page, jump.linkX, jump.linkY)) {
        raster::LinkPopupMenu(page, jump.linkX, jump.linkY);
        return 1;
      }
    } else if (!raster::LinkTargetByIndex(command - kFirstLinkCommand, &jump.field, &jump.page, &jump.x, &jump.y)) {
      return 1;
    }
    HWND main = ModuleMainWindow();
    PostMessageA(main, WM_COMMAND, kModuleClose, 0);
    PostMessageA(main, WM_COMMAND, kCoverPageStart, 0);
    char request[96];
    std::snprintf(request, sizeof request, "LinkSearch %i %i %.1f %.1f", jump.field, jump.page, jump.x, jump.y);
    SendRoutewiseMessage(request);
    return 1;
  }
  if (RasterJumpGo(jump.field, jump.page, jump.x, jump.y, jump.viewX, jump.viewY) != 0) return 0;
  jump.lastJump = 1;
  PointToGridCell(jump.x, jump.y, &jump.lastColumn, &jump.lastRow);
  MouseCursorToPoint(jump.x, jump.y);
  return 1;
}

}  // namespace raster
