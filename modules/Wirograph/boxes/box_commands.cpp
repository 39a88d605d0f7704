// The box placement and resize commands: two corners on the raster make a new box,
// which the box device dialog gives its device and the terminal placement its points;
// a picked edge of a placed box moves with the cursor and its terminals follow.
#include "cp1250.h"
#include "line_draw.h"
#include "output_targets.h"
#include "rubber_bands.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "boxes/box_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "boxes/box_dialog.h"
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "boxes/box_terminals.h"
#include "command_sequencer.h"
#include "devices/symbol_position.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "markers.h"
#include "message_box.h"
#include "plans/page_context.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "symbols/symbol_graphics.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "work_area.h"
#include "wirecommands/drawn_wire_commands.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDoneMessage = 114;
constexpr int32_t kPromptFirst = 593, kPromptSecond = 594, kPromptResize = 359;
constexpr int32_t kNoElement = 110, kOneColumn = 128, kThroughWire = 455, kInsideBox = 387, kFallOff = 360;

uint32_t Word(int plane, int32_t c, int32_t r) { return static_cast<uint32_t>(logical::LogicalWord(plane, c, r)); }

// Links word bits: the cell's own link down and right.
constexpr int32_t kLinkDown = 0x1, kLinkRight = 0x2;

// The common start of every step: the point and its status, the command cleared, the
// toolbar button pressed again. False when no point was entered.
bool StepStart(double history[8], uint8_t* status) {
  *status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (*status != 1) return false;
  PressedToolBar(BoxCommand().command);
  return true;
}

void RestartPlacement() { BoxPlaceCommand(); }

HCURSOR ModuleCursor(const char* name) {
  static HCURSOR question = nullptr, bad = nullptr;
  HCURSOR& slot = std::strcmp(name, "Question") == 0 ? question : bad;
  if (!slot) slot = LoadCursorA(ModuleResourceInstance(), name);
  return slot;
}

void CursorSet(HCURSOR cursor) {
  static HCURSOR current = nullptr;
  if (!BoxModuleSwitches().animateCursor || !cursor || cursor == current) return;
  current = cursor;
  SetPointInputCursor(cursor);
}

BoxRect OrderedPlacement(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  BoxRowsOrder(&r1, &r2);
  BoxRect rect;
  rect.left = std::min(c1, c2);
  rect.right = std::max(c1, c2);
  rect.bottom = std::max(r1, r2);
  rect.top = std::min(r1, r2);
  return rect;
}

void RectPoints(const BoxRect& rect, double* x0, double* y0, double* x1, double* y1) {
  GridCellToPoint(rect.left, rect.bottom, x0, y0);
  GridCellToPoint(rect.right, rect.top, x1, y1);
}

int32_t Unit() { return FieldUnit().unit; }

BoxRect WorkRect() {
  const BoxCells cells = BoxWorkCells();
  return {cells.left, cells.bottom, cells.right, cells.top};
}

bool SameRect(const BoxRect& a, const BoxRect& b) {
  return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

// The cells of `inner` clear of the whole box at `outer` cleared: the strips a shrink
// gives up.
void FreedStripsClear(const BoxRect& before, const BoxRect& after) {
  if (after.left > before.left) raster::RasterAreaClear(before.left, before.bottom, after.left - 1, before.top);
  if (after.right < before.right) raster::RasterAreaClear(after.right + 1, before.bottom, before.right, before.top);
  if (after.top > before.top) raster::RasterAreaClear(before.left, after.top - 1, before.right, before.top);
  if (after.bottom < before.bottom) raster::RasterAreaClear(before.left, before.bottom, before.right, after.bottom + 1);
}

bool OwnLink(int32_t c, int32_t r, int32_t bit) {
  return logical::LogicalCellInside(c, r) && (Word(2, c, r) & static_cast<uint32_t>(bit)) != 0;
}

// The cell of a working terminal on the box at `rect`; false for one on no box.
bool TerminalCellOn(const BoxTerminalRecord& t, const BoxRect& rect, int32_t* c, int32_t* r) {
  if (t.placement != BoxWorkTerminalBox()) return false;
  *c = t.x == kBoxLeftEdge ? rect.left : t.x == kBoxRightEdge ? rect.right : rect.left + t.x / 5;
  *r = rect.bottom - t.y / 5;
  return true;
}

// The strip a growing edge takes must be free; its links go.
bool GrownStripTake(const BoxRect& before, const BoxRect& after) {
  BoxRect strips[4];
  int n = 0;
  if (after.left < before.left) strips[n++] = {after.left, before.bottom, before.left - 1, before.top};
  if (after.right > before.right) strips[n++] = {before.right + 1, before.bottom, after.right, before.top};
  if (after.top < before.top) strips[n++] = {after.left, before.top - 1, after.right, after.top};
  if (after.bottom > before.bottom) strips[n++] = {after.left, after.bottom, after.right, before.bottom + 1};
  for (int i = 0; i < n; ++i) {
    double x0, y0, x1, y1;
    RectPoints(strips[i], &x0, &y0, &x1, &y1);
    if (raster::RasterAreaFreeCheck(x0, y0, x1, y1)) return false;
    if (RasterAreaHasJoint(strips[i].left, strips[i].bottom, strips[i].right, strips[i].top)) {
      ModuleErrorBox(kThroughWire);
      return false;
    }
  }
  if (BoxGrownSidesConflict(before, after)) return false;
  for (int i = 0; i < n; ++i) {
    double x0, y0, x1, y1;
    RectPoints(strips[i], &x0, &y0, &x1, &y1);
    raster::RasterAreaLinksClear(x0, y0, x1, y1);
  }
  // The wire of a terminal on the moving edge reached the old edge through the strip:
  // it now ends on the new edge, and its piece between the strip and the old edge,
  // inside the box, goes too.
  for (int32_t r = before.top; r <= before.bottom; ++r) {
    if (after.left < before.left) raster::RasterLinkRemove(before.left - 1, r, kLinkRight);
    if (after.right > before.right) raster::RasterLinkRemove(before.right, r, kLinkRight);
  }
  for (int32_t c = after.left; c <= after.right; ++c) {
    if (after.top < before.top) raster::RasterLinkRemove(c, before.top - 1, kLinkDown);
    if (after.bottom > before.bottom) raster::RasterLinkRemove(c, before.bottom, kLinkDown);
  }
  return true;
}

}  // namespace

namespace {

constexpr int32_t kForeignConnection = 385;

// The sides of a stretch of the box at `box`: a wire that reaches one where the box has
// no terminal would end on its border.
struct SideTest {
  const BoxRect& box;
  bool conflict = false;
  bool TerminalAt(int32_t c, int32_t r) const {
    const int32_t count = BoxTerminalCount();
    for (int32_t i = 0; i < count; ++i) {
      int32_t tc = 0, tr = 0;
      if (TerminalCellOn(Apparatus().terminals.point[i], box, &tc, &tr) && tc == c && tr == r) return true;
    }
    return false;
  }
  void Side(int32_t c, int32_t r, bool reached) {
    if (reached && !TerminalAt(c, r)) conflict = true;
  }
  void Rows(int32_t first, int32_t last, int32_t top, int32_t bottom, bool left, bool right) {
    for (int32_t c = first; c <= last; ++c) {
      Side(c, top, OwnLink(c, top - 1, 1));
      Side(c, bottom, OwnLink(c, bottom, 1));
    }
    for (int32_t r = top; r <= bottom; ++r) {
      if (left) Side(first, r, OwnLink(first - 1, r, 2));
      if (right) Side(last, r, OwnLink(last, r, 2));
    }
  }
  bool Report() const {
    if (conflict) ModuleErrorBox(kForeignConnection);
    return conflict;
  }
};

}  // namespace

// The outer sides of the grown strips only: the rest of the border was tested when the
// box was placed (message 385; the terminals already moved with the edge).
bool BoxGrownSidesConflict(const BoxRect& before, const BoxRect& after) {
  SideTest t{after};
  if (after.left < before.left) t.Rows(after.left, before.left - 1, after.top, after.bottom, true, false);
  if (after.right > before.right) t.Rows(before.right + 1, after.right, after.top, after.bottom, false, true);
  if (after.top < before.top) {
    for (int32_t c = after.left; c <= after.right; ++c) t.Side(c, after.top, OwnLink(c, after.top - 1, 1));
    for (int32_t r = after.top; r < before.top; ++r) {
      t.Side(after.left, r, OwnLink(after.left - 1, r, 2));
      t.Side(after.right, r, OwnLink(after.right, r, 2));
    }
  }
  if (after.bottom > before.bottom) {
    for (int32_t c = after.left; c <= after.right; ++c) t.Side(c, after.bottom, OwnLink(c, after.bottom, 1));
    for (int32_t r = before.bottom + 1; r <= after.bottom; ++r) {
      t.Side(after.left, r, OwnLink(after.left - 1, r, 2));
      t.Side(after.right, r, OwnLink(after.right, r, 2));
    }
  }
  return t.Report();
}

bool BoxEdgeConflict(const BoxRect& box) {
  SideTest t{box};
  t.Rows(box.left, box.right, box.top, box.bottom, true, true);
  return t.Report();
}

BoxCommandState& BoxCommand() {
  static BoxCommandState state;
  return state;
}

void BoxRowsOrder(int32_t* first, int32_t* second) {
  if (std::abs(*second - *first) >= 3) return;
  *second = *second < *first ? *first - 3 : *first + 3;
  if (*second < 0) *first = 0, *second = 3;
  else if (*second > logical::kLogicalRows - 1) *first = logical::kLogicalRows - 4, *second = logical::kLogicalRows - 1;
}

int32_t BoxEdgeAt(int32_t column, int32_t row, int32_t left, int32_t bottom, int32_t right, int32_t top) {
  if (column > left && column < right && row == bottom) return kBoxEdgeBottom;
  if (column > left && column < right && row == top) return kBoxEdgeTop;
  if (row >= top && row <= bottom && column == left) return kBoxEdgeLeft;
  if (row >= top && row <= bottom && column == right) return kBoxEdgeRight;
  if (column > left && column < right && row > top && row < bottom) return kBoxInside;
  return kBoxNoEdge;
}

BoxRect BoxResizeLimits(int32_t edge, int32_t c, int32_t r) {
  const BoxRect old = WorkRect();
  const int32_t n = BoxWork().rows;
  BoxRect out = old;
  switch (edge) {
    case kBoxEdgeLeft: out = {std::min(old.right - 2, c), old.bottom, old.right, old.bottom - n}; break;
    case kBoxEdgeRight: out = {old.left, old.bottom, std::max(c, old.left + 2), old.bottom - n}; break;
    case kBoxEdgeTop: out = {old.left, old.bottom, old.right, std::min(r, old.bottom - 3)}; break;
    case kBoxEdgeBottom: out = {old.left, std::max(r, old.top + 3), old.right, old.top}; break;
    case kBoxInside: out = {old.left, old.bottom, c, r}; break;
    default: break;
  }
  out.left = std::max(out.left, 0);
  out.top = std::max(out.top, 0);
  out.right = std::min(out.right, logical::kLogicalColumns - 1);
  out.bottom = std::min(out.bottom, logical::kLogicalRows - 1);
  return out;
}

int32_t BoxResizeTerminals(int32_t edge, const BoxRect& before, const BoxRect& after, bool apply) {
  ApparatusTerminalBlock& b = Apparatus().terminals;
  const int32_t box = BoxWorkTerminalBox();
  const int32_t count = BoxTerminalCount();
  const int32_t newHeight = (after.bottom - after.top) * 5;
  const int32_t newWidth = (after.right - after.left) * 5;
  int32_t fallen = 0;
  for (int32_t i = 0; i < count; ++i) {
    BoxTerminalRecord& t = b.point[i];
    if (t.placement != box) continue;
    const bool side = t.x == kBoxLeftEdge || t.x == kBoxRightEdge;
    int32_t x = t.x, y = t.y;
    bool off = false;
    switch (edge) {
      case kBoxEdgeLeft: {
        const int32_t shift = (before.left - after.left) * 5;  // growth above 0
        if (side) break;
        if (shift < 0 && x <= -shift) off = true;
        else x += shift;
        break;
      }
      case kBoxEdgeRight:
        if (!side && x >= newWidth) off = true;
        break;
      case kBoxEdgeTop:
        if (side && y >= newHeight) off = true;
        else if (!side && y >= 15 && (y >= newHeight || after.top < before.top)) y = newHeight;
        break;
      case kBoxEdgeBottom: {
        const int32_t shift = (after.bottom - before.bottom) * 5;
        if (side && shift < 0 && y <= -shift) off = true;
        else if (y >= 5) y += shift;
        break;
      }
      default: break;
    }
    if (off) {
      ++fallen;
      if (apply) t.placement = 0, t.x = 0, t.y = 0;
      continue;
    }
    if (apply) t.x = static_cast<int16_t>(x), t.y = static_cast<int16_t>(y);
  }
  return fallen;
}

int32_t BoxCellBlocked(int32_t c, int32_t r, int32_t firstPlace, bool resize) {
  const uint32_t flags = Word(1, c, r);
  if (flags & kBoxCellOccupied) {
    if (!resize) return 3;
    const BoxWorkState& w = BoxWork();
    const uint32_t content = Word(3, c, r);
    const int32_t element = logical::CellContentElement(content), part = logical::CellContentPart(content);
    if (element == w.apparatus && part == (w.apparatus == 0 ? 0 : w.boxNumber)) return 0;
    return 3;
  }
  if (flags & kBoxCellConnection) return 3;
  if (static_cast<int32_t>((flags >> 2) & 0xFF) != firstPlace) return 1;
  if (flags & kBoxCellFlagged) return 2;
  if (raster::RasterFirstLink(c, r) != 0 && logical::LogicalCellWireBit4(c, r)) return 3;
  return 0;
}

void BoxRubberCellMarks(double x0, double y0, double x1, double y1) {
  int32_t fc = 0, fr = 0;
  const BoxWorkState& w = BoxWork();
  PointToGridCell(x0, y0, &fc, &fr);
  const int32_t firstPlace = BoxCommand().rubberMode ? static_cast<int32_t>((Word(1, w.originColumn, w.originRow) >> 2) & 0xFF)
                                                     : static_cast<int32_t>((Word(1, fc, fr) >> 2) & 0xFF);
  for (double u = x0; u <= x1 + 0.1; u += 5)
    for (double v = y0; v <= y1 + 0.1; v += 5) {
      int32_t c = 0, r = 0;
      PointToGridCell(u, v, &c, &r);
      double px = 0, py = 0;
      GridCellToPoint(c, r, &px, &py);
      if (std::fabs(px - u) > 0.1 || std::fabs(py - v) > 0.1) continue;
      const int32_t kind = BoxCellBlocked(c, r, firstPlace, BoxCommand().rubberMode == 1);
      if (kind) FillCellSquare(u - 2.5, v - 2.5, u + 2.5, v + 2.5, kind == 1 ? 1 : (kind == 2 ? 2 : 3));
    }
}

void BoxDesignationPreview(double x0, double y0, double x1, double y1, uint8_t designationFlags, uint8_t tableFlags) {
  const double w = x1 - x0, h = y1 - y0;
  TextAttrib attrib = SymbolTexts().designation;
  if (designationFlags & 1) {
    double at[2] = {x0 + w / 2, y0 + h / 2};
    attrib.alignment = 4;
    attrib.angle = 0;
    if (designationFlags & 2) {
      const BoxTextPlace p = BoxTextPosition(designationFlags >> 3, (designationFlags & 4) != 0, w, h, attrib.height / 2);
      at[0] = x0 + p.x, at[1] = y0 + p.y, attrib.alignment = p.alignment, attrib.angle = p.angle;
    }
    const char* sample = "-K1";
    SetText(&attrib, static_cast<int32_t>(std::strlen(sample)), at, sample);
    TextDraw(1);
  }
  if (!(tableFlags & 1) && BoxTableSwitchOn()) {
    double at[2] = {x0 + w + 2.5, y0 + h / 2};
    attrib.alignment = 3;
    attrib.angle = 0;
    if (tableFlags & 2) {
      const BoxTextPlace p = BoxTextPosition(tableFlags >> 3, (tableFlags & 4) != 0, w, h, attrib.height / 2);
      at[0] = x0 + p.x, at[1] = y0 + p.y, attrib.alignment = p.alignment, attrib.angle = p.angle;
    }
    attrib = SymbolTexts().pageNumber;
    const char* sample = "1:24:2";
    SetText(&attrib, static_cast<int32_t>(std::strlen(sample)), at, sample);
    TextDraw(1);
  }
}

void BoxRubberDraw() {
  double history[8] = {};
  GetPoint(history);
  double rub[2] = {};
  GetRubPoint(rub);
  raster::SnapToLogicalRaster(&history[0], &history[1]);
  raster::SnapToLogicalRaster(&rub[0], &rub[1]);
  int32_t c2 = 0, r2 = 0;
  PointToGridCell(rub[0], rub[1], &c2, &r2);
  BoxRect rect;
  const bool resize = BoxCommand().rubberMode == 1;
  if (resize) {
    rect = BoxResizeLimits(BoxCommand().edge, c2, r2);
  } else {
    int32_t c1 = 0, r1 = 0;
    PointToGridCell(history[0], history[1], &c1, &r1);
    rect = OrderedPlacement(c1, r1, c2, r2);
  }
  double x0, y0, x1, y1;
  RectPoints(rect, &x0, &y0, &x1, &y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  BoxRubberCellMarks(x0, y0, x1, y1);
  SetNewHighLightColor();
  LineAttrib outline{0, 0, 0};
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(&outline, s + kBoxOutlineLine, sizeof outline);
  if (resize) {
    outline.lineType = 2;
    outline.width = outline.width < 6 ? outline.width + 2 : outline.width - 2;
  }
  const double points[10] = {x0, y0, x0, y1, x1, y1, x1, y0, x0, y0};
  SetLine(&outline, 5, points);
  LineDraw(1);
  if (!resize) BoxDesignationPreview(x0, y0, x1, y1, BoxWorkOptions().designation, BoxWorkOptions().table);
}

extern "C" TARVO_EXPORT void DobozRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.006");
    return;
  }
  if (flags & 4) {
    RajzFrissitVirtKeprol();
    if (!(flags & 2)) return;
    DrawPreviousCursor();
  }
  ScreenON();
  SetNewHighLightColor();
  BoxRubberDraw();
  SetDrawLight();
}

void BoxPlaceCommand() {
  SymbolTextSettingsLoad();
  BoxCommandState& s = BoxCommand();
  s.command = kBoxPlaceCommand;
  s.rubberMode = 0;
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kPromptFirst, ModuleResourceInstance(), 0, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  raster::StartRasterPointInput(DobozRubber, kPromptSecond, ModuleResourceInstance(), 0, 0);
  ProcessItem(DobozKeszulekRogzit, nullptr, 0, nullptr, 0);
  PressedToolBar(kBoxPlaceCommand);
  CommandProcessing();
}

extern "C" TARVO_EXPORT int32_t DobozKeszulekRogzit(void) {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(history, &status)) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PointToGridCell(history[2], history[3], &c1, &r1);
  PointToGridCell(history[0], history[1], &c2, &r2);
  const BoxRect rect = OrderedPlacement(c1, r1, c2, r2);
  if (rect.left == rect.right) {
    RestartPlacement();
    return 0;
  }
  if (rect.right - rect.left == 1) {
    ModuleErrorBox(kOneColumn);
    RestartPlacement();
    return 0;
  }
  double x0, y0, x1, y1;
  RectPoints(rect, &x0, &y0, &x1, &y1);
  if (raster::RasterAreaFreeCheck(x0, y0, x1, y1)) {
    RestartPlacement();
    return 0;
  }
  if (RasterAreaHasJoint(rect.left, rect.bottom, rect.right, rect.top)) {
    ModuleErrorBox(kThroughWire);
    RestartPlacement();
    return 0;
  }
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  w.apparatus = kBoxNewDevice;
  w.boxNumber = 1;
  w.boxIndex = 0;
  BoxWorkGeometrySet(rect.left, rect.bottom, (rect.right - rect.left) * 5, rect.bottom - rect.top);
  int32_t frame = 0, rail = 0;
  w.place = logical::LogicalCellPlaceNumber(rect.left, rect.bottom, &frame, &rail);
  w.rail = rail;
  SetNewHighLightColor();
  BoxOutlineDraw(x0, y0, x1, y1, 3);
  SetDrawLight();
  const int32_t result = BoxDeviceDataDialog();
  if (result == 0) {
    set_draw_maszk(0);
    BoxOutlineDraw(x0, y0, x1, y1, 3);
    set_draw_maszk(1);
    WindowRedraw();
    EnabledToolBarAll();
    return 0;
  }
  if (w.dialogState == 2 || w.dialogState == 3) {
    w.caller = 0;
    BoxTerminalPlacement(-1);
  }
  return 0;
}

void BoxResizeCommand() {
  BoxCommandState& s = BoxCommand();
  s.command = kBoxResizeCommand;
  ProcessClear();
  raster::StartRasterPointInput(BoxResizeRubber, kPromptResize, ModuleResourceInstance(), 11, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(BoxResizePick, nullptr, 0, nullptr, 0);
  PressedToolBar(kBoxResizeCommand);
  CommandProcessing();
}

namespace {

// The edge of the element under the cell, with its extent; kBoxNoEdge when none.
int32_t EdgeUnder(int32_t c, int32_t r, int32_t* element, int32_t* part, BoxRect* extent) {
  int32_t oc = 0, orow = 0;
  BoxCells e;
  if (!BoxOriginAt(c, r, &oc, &orow, element, part, &e)) return kBoxNoEdge;
  *extent = {e.left, e.bottom, e.right, e.top};
  return BoxEdgeAt(c, r, e.left, e.bottom, e.right, e.top);
}

}  // namespace

void BoxResizeRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.009");
    return;
  }
  if (!(flags & 2)) return;
  rubber_no(0);
  double rub[2] = {};
  GetRubPoint(rub);
  int32_t c = 0, r = 0, element = 0, part = 0;
  PointToGridCell(rub[0], rub[1], &c, &r);
  BoxRect extent;
  const int32_t edge = EdgeUnder(c, r, &element, &part, &extent);
  BoxCommand().edge = edge;
  HCURSOR cursor = ModuleCursor("BadCursor");
  if (edge == kBoxEdgeLeft || edge == kBoxEdgeRight) cursor = LoadCursorA(nullptr, IDC_SIZEWE);
  else if (edge == kBoxEdgeTop || edge == kBoxEdgeBottom) cursor = LoadCursorA(nullptr, IDC_SIZENS);
  else if (edge == kBoxInside) cursor = ModuleCursor("Question");
  CursorSet(cursor);
}

int32_t BoxResizePick() {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(history, &status)) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t c = 0, r = 0, element = 0, part = 0;
  PointToGridCell(history[0], history[1], &c, &r);
  BoxRect extent;
  const int32_t edge = EdgeUnder(c, r, &element, &part, &extent);
  BoxCommand().edge = edge;
  if (edge == kBoxInside || edge == kBoxNoEdge) {
    ModuleErrorBox(edge == kBoxInside ? kInsideBox : kNoElement);
    BoxResizeCommand();
    return 0;
  }
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  if (element > 0) {
    ApparatusRecordRead(Unit(), element, 0, 1);
    if (!BoxWorkFromRecord(element, part)) {
      BoxResizeCommand();
      return 0;
    }
  } else {
    w.apparatus = 0;
    w.boxNumber = 0;
    w.boxIndex = 0;
    BoxTerminalsFromRaster(0, 0, extent.left, extent.bottom, extent.right, extent.top);
    BoxWorkGeometrySet(extent.left, extent.bottom, (extent.right - extent.left) * 5, extent.bottom - extent.top);
  }
  BoxCommand().rubberMode = 1;
  ProcessClear();
  raster::StartRasterPointInput(BoxResizeRubberFrame, kPromptSecond, ModuleResourceInstance(), 0, 0);
  ProcessItem(BoxResizeApply, nullptr, 0, nullptr, 0);
  CommandProcessing();
  return 0;
}

void BoxResizeRubberFrame(int32_t flags) {
  const int32_t edge = BoxCommand().edge;
  if (edge == kBoxEdgeLeft || edge == kBoxEdgeRight) CursorSet(LoadCursorA(nullptr, IDC_SIZEWE));
  else if (edge == kBoxEdgeTop || edge == kBoxEdgeBottom) CursorSet(LoadCursorA(nullptr, IDC_SIZENS));
  DobozRubber(flags);
}

namespace {

// The wires that leave the freed columns first..last of the strip upwards over `top`
// and downwards under `bottom` go: their terminals fell off the box.
void FreedColumnsWiresTake(int32_t first, int32_t last, int32_t top, int32_t bottom) {
  for (int32_t c = first; c <= last; ++c) {
    if (OwnLink(c, top - 1, 1)) raster::RasterWireRemove(c, top, -1);
    if (OwnLink(c - 1, top - 1, 4)) raster::RasterWireRemove(c, top, -4);
    if (OwnLink(c, top, 8)) raster::RasterWireRemove(c, top, 8);
    if (OwnLink(c, bottom, 1)) raster::RasterWireRemove(c, bottom, 1);
    if (OwnLink(c - 1, bottom + 1, 8)) raster::RasterWireRemove(c, bottom, -8);
    if (OwnLink(c, bottom, 4)) raster::RasterWireRemove(c, bottom, 4);
  }
}

// The same for the freed rows first..last leaving the strip left of `left` and right of
// `right`.
void FreedRowsWiresTake(int32_t first, int32_t last, int32_t left, int32_t right) {
  for (int32_t r = first; r <= last; ++r) {
    if (OwnLink(left - 1, r, 2)) raster::RasterWireRemove(left, r, -2);
    if (OwnLink(left - 1, r - 1, 4)) raster::RasterWireRemove(left, r, -4);
    if (OwnLink(left - 1, r + 1, 8)) raster::RasterWireRemove(left, r, -8);
    if (OwnLink(right, r, 2)) raster::RasterWireRemove(right, r, 2);
    if (OwnLink(right, r, 4)) raster::RasterWireRemove(right, r, 4);
    if (OwnLink(right, r, 8)) raster::RasterWireRemove(right, r, 8);
  }
}

// The cell of every working terminal on the box at `rect`; -1 for one on no box.
std::vector<std::pair<int32_t, int32_t>> TerminalCells(const BoxRect& rect) {
  const int32_t count = BoxTerminalCount();
  std::vector<std::pair<int32_t, int32_t>> cells(static_cast<size_t>(std::max(count, 0)), {-1, -1});
  for (int32_t i = 0; i < count; ++i) {
    int32_t c = 0, r = 0;
    if (TerminalCellOn(Apparatus().terminals.point[i], rect, &c, &r)) cells[i] = {c, r};
  }
  return cells;
}

}  // namespace

void BoxMovedTerminalsWireEndsShift(const std::vector<std::pair<int32_t, int32_t>>& before,
                                    const std::vector<std::pair<int32_t, int32_t>>& after) {
  const size_t n = std::min(before.size(), after.size());
  for (size_t i = 0; i < n; ++i) {
    const auto [c0, r0] = before[i];
    const auto [c1, r1] = after[i];
    if (c0 < 0 || c1 < 0 || (c0 == c1 && r0 == r1)) continue;
    // Another terminal's old cell is left to its own move, so no end moves twice.
    bool taken = false;
    for (size_t j = 0; j < n && !taken; ++j)
      taken = j != i && before[j].first == c1 && before[j].second == r1 && after[j] != before[j];
    if (taken) continue;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GridCellToPoint(c0, r0, &x0, &y0);
    GridCellToPoint(c1, r1, &x1, &y1);
    DrawnWireEndsMove(c0, c0, r0, r0, x1 - x0, y1 - y0);
  }
}

void BoxFreedStripWiresRejoin(const BoxRect& strip, int32_t side) {
  if (side == 2 || side == -2) {
    for (int32_t c = strip.left; c <= strip.right; ++c) DrawnWireJoin(c, c, strip.top, strip.bottom, 1);
  } else if (side == 1 || side == -1) {
    for (int32_t r = strip.top; r <= strip.bottom; ++r) DrawnWireJoin(strip.left, strip.right, r, r, 2);
  }
}

void BoxEdgeLinksRedraw(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow, int32_t side) {
  const int32_t left = std::min(firstColumn, lastColumn), right = std::max(firstColumn, lastColumn);
  const int32_t top = std::min(firstRow, lastRow), bottom = std::max(firstRow, lastRow);
  // A wire that ran into the old edge from outside belongs to a terminal that follows
  // the edge: it is carried through the freed cells onto the new edge. The wires of the
  // freed cells' own terminals, which fell off, go.
  switch (side) {
    case 2:  // the left edge moved right from `left` to `right`
      for (int32_t r = top; r <= bottom; ++r)
        if (OwnLink(left - 1, r, 2)) raster::RasterStraightWireLay(left, r, right, r);
      FreedColumnsWiresTake(left, right - 1, top, bottom);
      break;
    case -2:  // the right edge moved left from `right` to `left`
      for (int32_t r = top; r <= bottom; ++r)
        if (OwnLink(right, r, 2)) raster::RasterStraightWireLay(left, r, right, r);
      FreedColumnsWiresTake(left + 1, right, top, bottom);
      break;
    case 1:  // the top edge moved down from `top` to `bottom`
      for (int32_t c = left; c <= right; ++c)
        if (OwnLink(c, top - 1, 1)) raster::RasterStraightWireLay(c, top, c, bottom);
      FreedRowsWiresTake(top, bottom - 1, left, right);
      break;
    case -1:  // the bottom edge moved up from `bottom` to `top`
      for (int32_t c = left; c <= right; ++c)
        if (OwnLink(c, bottom, 1)) raster::RasterStraightWireLay(c, top, c, bottom);
      FreedRowsWiresTake(top + 1, bottom, left, right);
      break;
    default:
      raster::RasterAreaWiresRejoin(left, bottom, right, top);
      break;
  }
  set_draw_maszk(1);
}

int32_t BoxResizeApply() {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(history, &status)) {
    BoxCommand().rubberMode = 0;
    EnabledToolBarAll();
    return 0;
  }
  raster::SnapToLogicalRaster(&history[0], &history[1]);
  int32_t c = 0, r = 0;
  PointToGridCell(history[0], history[1], &c, &r);
  BoxWorkState& w = BoxWork();
  const int32_t edge = BoxCommand().edge;
  const BoxRect before = WorkRect();
  const BoxRect after = BoxResizeLimits(edge, c, r);
  if (SameRect(before, after)) {
    BoxResizeCommand();
    return 0;
  }
  // Terminals that a shrinking box cuts off go only after the user agreed.
  const int32_t fallen = BoxResizeTerminals(edge, before, after, false);
  if (fallen > 0 && w.apparatus > 0 && ModuleMessagesOn() && ModuleQuestionBox(kFallOff, MB_YESNO) != IDYES) {
    BoxResizeCommand();
    return 0;
  }
  // The working terminals follow the edge first; a refusal below leaves the stored
  // records, which the next pick reads again.
  const std::vector<std::pair<int32_t, int32_t>> cellsBefore = TerminalCells(before);
  BoxResizeTerminals(edge, before, after, true);
  if (!GrownStripTake(before, after)) {
    BoxResizeCommand();
    return 0;
  }
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, before.left, before.bottom);
  set_draw_maszk(1);
  FreedStripsClear(before, after);
  if (after.left > before.left) BoxEdgeLinksRedraw(before.left, before.bottom, after.left, before.top, 2);
  if (after.right < before.right) BoxEdgeLinksRedraw(after.right, before.bottom, before.right, before.top, -2);
  if (after.top > before.top) BoxEdgeLinksRedraw(before.left, after.top, before.right, before.top, 1);
  if (after.bottom < before.bottom) BoxEdgeLinksRedraw(before.left, before.bottom, before.right, after.bottom, -1);
  // The drawn wires of the terminals that went with the edge end on it again; those of
  // the terminals that fell off a shrinking box are joined across the freed cells, or go.
  BoxMovedTerminalsWireEndsShift(cellsBefore, TerminalCells(after));
  if (after.left > before.left) BoxFreedStripWiresRejoin({before.left, before.bottom, after.left - 1, before.top}, 2);
  if (after.right < before.right)
    BoxFreedStripWiresRejoin({after.right + 1, before.bottom, before.right, before.top}, -2);
  if (after.top > before.top) BoxFreedStripWiresRejoin({before.left, after.top - 1, before.right, before.top}, 1);
  if (after.bottom < before.bottom)
    BoxFreedStripWiresRejoin({before.left, before.bottom, before.right, after.bottom + 1}, -1);
  BoxWorkGeometrySet(after.left, after.bottom, (after.right - after.left) * 5, after.bottom - after.top);
  if (w.apparatus > 0) {
    BoxRecord& box = Apparatus().terminals.placement[w.boxIndex];
    box.column = static_cast<int16_t>(after.left);
    box.row = static_cast<int16_t>(after.bottom);
    box.width = static_cast<int16_t>(w.width);
    box.height = static_cast<int16_t>(w.rows * 5);
    ApparatusRecordWrite(Unit(), w.apparatus, 0, 0, 1);
    BoxGraphicsStore(w.apparatus, w.boxIndex);
  }
  RasterBoxWrite(w.apparatus, w.apparatus > 0 ? w.boxNumber : 0, BoxWorkTerminalBox(), after.left, after.bottom,
                 after.right, after.top);
  PageNumberRegister(BoxCurrentPage());
  WindowRedraw();
  BoxResizeCommand();
  return 0;
}

int32_t BoxRasterEdit(int32_t column, int32_t row, int32_t highlight) {
  BoxRect extent;
  if (raster::RasterSymbolExtent(0, 0, column, row, &extent.left, &extent.bottom, &extent.right, &extent.top) != 0) return 0;
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  w.apparatus = 0;
  w.boxNumber = 1;
  w.boxIndex = 0;
  BoxTerminalsFromRaster(0, 0, extent.left, extent.bottom, extent.right, extent.top);
  BoxWorkGeometrySet(extent.left, extent.bottom, (extent.right - extent.left) * 5, extent.bottom - extent.top);
  int32_t frame = 0, rail = 0;
  w.place = logical::LogicalCellPlaceNumber(extent.left, extent.bottom, &frame, &rail);
  w.rail = rail;
  if (highlight) {
    SetHighLight();
    logical::LogicalCellRedraw(3, extent.left, extent.bottom);
    SetDrawLight();
  }
  const int32_t result = BoxDeviceDataDialog();
  if (highlight && (result == 0 || w.dialogState != 3)) logical::LogicalCellRedraw(3, extent.left, extent.bottom);
  if (result == 0) return 0;
  if (w.dialogState == 3) {
    w.caller = 2;
    BoxTerminalPlacement(-1);
    return 0;
  }
  return result;
}
