// The terminal points of a box: placed one after the other on its border, added to a box
// without device, moved along the border, exchanged and removed. The terminal records,
// the page's connection marks and the stored box graphics change together, and only in
// the last step of a command.
#include "cp1250.h"
#include "line_draw.h"
#include "output_targets.h"
#include "stores/page_lists.h"
#include "boxes/box_terminals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "boxes/box_cable_marks.h"
#include "boxes/box_commands.h"
#include "boxes/box_dialog.h"
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "command_sequencer.h"
#include "devices/device_store.h"
#include "frame/frame_utils.h"
#include "devices/module_settings.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/page_context.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "symbols/symbol_graphics.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "work_area.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"
#include "wirograph.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDoneMessage = 114, kTerminalPrompt = 300, kPromptConnect = 358, kPromptMove = 612;
constexpr int32_t kTextPrompt = 32000;
constexpr int32_t kNoElement = 110, kNotConnection = 388, kRemoveQuestion = 365;
constexpr uint32_t kKeepBit = 0x100, kMenuBit = 0x10000, kBackBit = 0x8000, kForwardBit = 0x4000;

int32_t Unit() { return FieldUnit().unit; }
uint32_t Word(int plane, int32_t c, int32_t r) { return static_cast<uint32_t>(logical::LogicalWord(plane, c, r)); }

BoxTerminalRecord& Terminal(int32_t i) { return Apparatus().terminals.point[i]; }

HCURSOR Cursor(const char* name) {
  static HCURSOR ok = nullptr, bad = nullptr, question = nullptr;
  HCURSOR& slot = std::strcmp(name, "OkCursor") == 0 ? ok : (std::strcmp(name, "Question") == 0 ? question : bad);
  if (!slot) slot = LoadCursorA(ModuleResourceInstance(), name);
  return slot;
}

void CursorSet(HCURSOR cursor) {
  if (BoxModuleSwitches().animateCursor && cursor) SetPointInputCursor(cursor);
}

bool StepStart(int32_t button, double history[8], uint8_t* status) {
  *status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (*status != 1) return false;
  PressedToolBar(button);
  return true;
}

// The prompt of a terminal: its label and description.
void TerminalPrompt(int32_t index) {
  char label[16];
  BoxTerminalLabel(index, label);
  char description[80] = {};
  std::memcpy(description, Terminal(index).label, sizeof Terminal(index).label);
  char format[128] = "%s  %s";
  LoadStringA(ModuleResourceInstance(), kTerminalPrompt, format, sizeof format);
  char text[256];
  std::snprintf(text, sizeof text, format, label, description);
  SetMessageText(text);
}

int32_t CallerCommand() {
  switch (BoxWork().caller) {
    case 1: return kBoxConnectionPointCommand;
    default: return kBoxPlaceCommand;
  }
}

struct RubberShown {
  bool shown = false;
};
RubberShown& Rubber() {
  static RubberShown r;
  return r;
}

void PlacementStep() {
  BoxWorkState& w = BoxWork();
  w.pending = false;
  ProcessClear();
  TerminalPrompt(w.current);
  raster::StartRasterPointInput(BoxTerminalPlacementRubber, kTextPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(DobozKeszulekKapocs, nullptr, 0, nullptr, 0);
  PressedToolBar(CallerCommand());
  if (ApplDllVezMu* host = ModuleHost()) {
    uint32_t bits = static_cast<uint32_t>(host->CommandMenuBits) | kKeepBit | kMenuBit;
    bits &= ~(kBackBit | kForwardBit);
    for (int32_t i = 0; i < w.current; ++i)
      if (w.marked[i]) bits |= kBackBit;
    for (int32_t i = w.current + 1; i < kBoxTerminals; ++i)
      if (w.marked[i]) bits |= kForwardBit;
    host->CommandMenuBits = static_cast<int32_t>(bits);
  }
  w.placementRunning = true;
  CommandProcessing();
}

// The wires of the box's terminals connected in this placement, each with the cable
// marking carried along it while "CableMode" is on.
void DrawConnections() {
  BoxWorkState& w = BoxWork();
  WireCableSettingsRead();
  const bool cableMode = WireCable().cableMode != 0;
  const int32_t box = BoxWorkTerminalBox();
  const int32_t count = BoxTerminalCount();
  for (int32_t i = 0; i < count; ++i) {
    if (Terminal(i).placement != box) continue;
    if (w.connected[i] && BoxModuleSwitches().boxConnect) {
      LastAutomaticCableMark().placed = 0;
      BoxTerminalLabelPlace(w.originX, w.originY, i, 1);
      int32_t tc = 0, tr = 0, fc = 0, fr = 0;
      if (cableMode && BoxTerminalCell(Terminal(i), &tc, &tr)) CableMarksAlongConnection(tc, tr, false, &fc, &fr);
    }
    w.connected[i] = false;
  }
}

// The box of the placement written: the cells, and for a device its records.
void PlacementFinish() {
  BoxWorkState& w = BoxWork();
  w.placementRunning = false;
  BoxTerminalMarksReset();
  const BoxCells cells = BoxWorkCells();
  // A new box whose border a foreign wire reaches is not stored at all.
  const bool refused = w.caller == 0 && BoxEdgeConflict(BoxRect{cells.left, cells.bottom, cells.right, cells.top});
  bool stored = !refused;
  if (w.caller == 0 && !refused) {
    double x0 = w.originX, y0 = w.originY, x1 = w.topRightX, y1 = w.topRightY;
    raster::RasterAreaLinksClear(x0, y0, x1, y1);
  }
  if (refused) {
    // Nothing of the box goes into the raster or the records.
  } else if (w.dialogState == 2 && w.caller == 0) {
    RasterBoxWrite(0, 0, 1, cells.left, cells.bottom, cells.right, cells.top);
    raster::RasterAreaWiresRejoin(cells.left, cells.bottom, cells.right, cells.top);
    DrawConnections();
  } else if (w.dialogState == 3) {
    stored = BoxPlacementStore();
  }
  if (stored) PageNumberRegister(BoxCurrentPage());
  // The rubber outline and the marks of a new box go before the page shows what was stored.
  if (w.caller == 0) BoxTerminalMarksErase();
  SetDrawLight();
  WindowRedraw();
  switch (w.caller) {
    case 0: BoxPlaceCommand(); break;
    case 1: BoxConnectionPointCommand(); break;
    default: EnabledToolBarAll(); break;
  }
}

}  // namespace

bool BoxPlacementStore() {
  BoxWorkState& w = BoxWork();
  const BoxCells cells = BoxWorkCells();
  ApparatusStore& s = Apparatus();
  if (w.caller == 0 || w.caller == 2) {
    DeviceEditState& d = DeviceEdit();
    d.symbolRow = w.boxIndex;
    d.place = w.place;
    d.rail = w.rail;
    for (int32_t i = 0; i < std::clamp<int32_t>(s.record.symbolCount, 0, kApparatusSymbols); ++i)
      s.symbols.symbol[i].symbolIndex = 0;
    BoxRecord& box = s.terminals.placement[w.boxIndex];
    box.width = static_cast<int16_t>(w.width);
    DevicePlacingState().textHeightSetting = w.rows;
    if (StoreDevice(cells.left, cells.bottom, 0, 1, 0) == 0) return false;
    w.apparatus = d.device;
    // The display choices of the dialog go into the box record as they were set.
    BoxWorkOptionsPack();
    const BoxFlagBytes flags = BoxLayoutFlagsPack(BoxWorkOptions().switches);
    box.designationBits = flags.designation;
    box.pageNumberBits = flags.table;
    box.labelBits = flags.explanation;
    box.secondLabelBits = flags.function;
    box.width = static_cast<int16_t>(w.width);
    box.height = static_cast<int16_t>(w.rows * 5);
    std::memcpy(box.nominalText, BoxWorkOptions().name, sizeof box.nominalText);
  }
  ApparatusRecordWrite(Unit(), w.apparatus, 0, 0, 1);
  BoxGraphicsStore(w.apparatus, w.boxIndex);
  RasterBoxWrite(w.apparatus, w.boxNumber, w.boxNumber, cells.left, cells.bottom, cells.right, cells.top);
  // The wires that ran into the rectangle are settled before the terminals' own wires
  // are drawn: those end on the box's edge and stay.
  raster::RasterAreaWiresRejoin(cells.left, cells.bottom, cells.right, cells.top);
  DrawConnections();
  return true;
}

void BoxTerminalPlacement(int32_t mode) {
  BoxWorkState& w = BoxWork();
  const int32_t count = BoxTerminalCount();
  int32_t start = 0;
  if (mode == -1) {
    for (int32_t i = 0; i < kBoxTerminals; ++i) {
      w.marked[i] = i < count && Terminal(i).placement == kBoxTerminalMarked;
      w.connected[i] = false;
      w.farX[i] = w.farY[i] = 0;
    }
  } else if (mode == 1) {
    start = w.current;
  } else {
    PlacementStep();
    return;
  }
  for (int32_t i = std::max(start, 0); i < count; ++i)
    if (Terminal(i).placement == kBoxTerminalMarked) {
      w.current = i;
      PlacementStep();
      return;
    }
  PlacementFinish();
}

extern "C" TARVO_EXPORT int32_t DobozKeszulekKapocs(void) {
  BoxWorkState& w = BoxWork();
  w.placementRunning = false;
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == 1) {
    PressedToolBar(CallerCommand());
    if (BoxTerminalPositionSet(history[0], history[1], 1, w.current) == 0) {
      SetNewHighLightColor();
      if (BoxModuleSwitches().boxConnect && w.pending) w.connected[w.current] = true;
      BoxTerminalMarkDraw(w.originX, w.originY, w.current, 3);
      SetDrawLight();
      BoxTerminalPlacement(1);
    } else {
      Terminal(w.current).placement = kBoxTerminalMarked;
      BoxTerminalPlacement(0);
    }
    return 0;
  }
  if (status == 2) {
    BoxTerminalRecord& t = Terminal(w.current);
    t.placement = 0, t.x = 0, t.y = 0;
    BoxTerminalPlacement(1);
    return 0;
  }
  // Escape: nothing of the placement is stored.
  BoxTerminalMarksErase();
  BoxTerminalMarksReset();
  WindowRedraw();
  EnabledToolBarAll();
  return 0;
}

void BoxTerminalPreviewDraw() {
  BoxWorkState& w = BoxWork();
  BoxTerminalMarkDraw(w.originX, w.originY, w.current, 1);
  double rub[2] = {};
  GetRubPoint(rub);
  raster::SnapToLogicalRaster(&rub[0], &rub[1]);
  const double tx = w.originX + w.lastOffsetX, ty = w.originY + w.lastOffsetY;
  int32_t c = 0, r = 0;
  PointToGridCell(rub[0], rub[1], &c, &r);
  w.pending = false;
  if (BoxModuleSwitches().boxConnect && (Word(1, c, r) & kBoxCellConnection) && !(Word(1, c, r) & kBoxCellOccupied)) {
    int32_t tc = 0, tr = 0;
    PointToGridCell(tx, ty, &tc, &tr);
    if ((tc == c) != (tr == r)) {
      w.pending = true;
      w.farX[w.current] = rub[0];
      w.farY[w.current] = rub[1];
    }
  }
  const LineAttrib line{2, 0, 0};
  const double points[4] = {rub[0], rub[1], tx, ty};
  SetLine(&line, 2, points);
  LineDraw(1);
}

void BoxTerminalPlacementRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.007");
    return;
  }
  RubberShown& s = Rubber();
  if ((flags & 4) && s.shown) {
    PasteRubberReDraw(flags);
    s.shown = false;
  }
  if (!(flags & 2)) return;
  rubber_no(0);
  BoxWorkState& w = BoxWork();
  double rub[2] = {};
  GetRubPoint(rub);
  raster::SnapToLogicalRaster(&rub[0], &rub[1]);
  BoxTerminalRecord kept = Terminal(w.current);
  if (BoxTerminalPositionSet(rub[0], rub[1], 0, w.current) == 0) {
    ScreenON();
    SetNewHighLightColor();
    BoxTerminalPreviewDraw();
    SetDrawLight();
    s.shown = true;
    CursorSet(LoadCursorA(nullptr, IDC_ARROW));
  } else {
    CursorSet(Cursor("BadCursor"));
  }
  Terminal(w.current) = kept;
}

void BoxTerminalPlacementMenu(int32_t kind) {
  BoxWorkState& w = BoxWork();
  if (kind < 0 || kind > 2) return;
  BoxTerminalRecord& t = Terminal(w.current);
  if (kind == 1) {
    t.placement = 0, t.x = 0, t.y = 0;
  } else if (kind == 2) {
    ProcessClear();
    MessageLine(kDoneMessage, ModuleResourceInstance());
    const int32_t count = BoxTerminalCount();
    for (int32_t i = 0; i < count; ++i)
      if (Terminal(i).placement == kBoxTerminalMarked) Terminal(i).placement = 0, Terminal(i).x = 0, Terminal(i).y = 0;
    WindowRedraw();
    PlacementFinish();
    return;
  } else {
    t.placement = kBoxTerminalMarked, t.x = 0, t.y = 0;
    w.connected[w.current] = false;
    for (int32_t i = w.current - 1; i >= 0; --i) {
      if (!w.marked[i]) continue;
      BoxTerminalRecord& back = Terminal(i);
      back.placement = kBoxTerminalMarked, back.x = 0, back.y = 0;
      w.connected[i] = false;
      w.current = i;
      break;
    }
    WindowRedraw();
    PlacementStep();
    return;
  }
  WindowRedraw();
  BoxTerminalPlacement(1);
}

void BoxConnectionPointCommand() {
  BoxCommand().command = kBoxConnectionPointCommand;
  ProcessClear();
  raster::StartRasterPointInput(BoxConnectionPointRubber, kPromptConnect, ModuleResourceInstance(), 11, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(BoxConnectionPointPick, nullptr, 0, nullptr, 0);
  PressedToolBar(kBoxConnectionPointCommand);
  CommandProcessing();
}

void BoxConnectionPointRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.008");
    return;
  }
  if (!(flags & 2)) return;
  rubber_no(0);
  double rub[2] = {};
  GetRubPoint(rub);
  int32_t c = 0, r = 0, oc = 0, orow = 0, element = 0, part = 0;
  PointToGridCell(rub[0], rub[1], &c, &r);
  const bool onBox = BoxOriginAt(c, r, &oc, &orow, &element, &part, nullptr);
  CursorSet(onBox ? Cursor("OkCursor") : Cursor("BadCursor"));
}

int32_t BoxConnectionPointPick() {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(kBoxConnectionPointCommand, history, &status)) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t c = 0, r = 0, oc = 0, orow = 0, element = 0, part = 0;
  PointToGridCell(history[0], history[1], &c, &r);
  BoxCells e;
  if (!BoxOriginAt(c, r, &oc, &orow, &element, &part, &e)) {
    ModuleErrorBox(kNoElement);
    BoxConnectionPointCommand();
    return 0;
  }
  BoxWorkState& w = BoxWork();
  if (element == 0) {
    int32_t cc = c, cr = r;
    bool allowed = false;
    if ((c == e.left || c == e.right) && r > e.top && r < e.bottom) {
      allowed = !(Word(1, c, r + 1) & kBoxCellConnection) && !(Word(1, c, r - 1) & kBoxCellConnection);
    } else if (c > e.left && c < e.right) {
      double px = 0, py = 0, bx = 0, by = 0, tx = 0, ty = 0;
      GridCellToPoint(e.left, e.bottom, &bx, &by);
      GridCellToPoint(e.left, e.top, &tx, &ty);
      px = history[0], py = history[1];
      (void)px;
      cr = py > (by + ty) / 2 ? e.top : e.bottom;
      allowed = !(Word(1, c + 1, cr) & kBoxCellConnection) && !(Word(1, c - 1, cr) & kBoxCellConnection);
    } else {
      ModuleErrorBox(kBoxNotOnEdge);
      BoxConnectionPointCommand();
      return 0;
    }
    if (allowed) {
      set_draw_maszk(0);
      logical::LogicalCellRedraw(3, e.left, e.bottom);
      set_draw_maszk(1);
      raster::RasterSetConnectionPoint(cc, cr);
      logical::LogicalCellRedraw(3, e.left, e.bottom);
      WindowRedraw();
    } else {
      ModuleErrorBox(kBoxNextToTerminal);
    }
    BoxConnectionPointCommand();
    return 0;
  }
  w = BoxWorkState{};
  ApparatusRecordRead(Unit(), element, 1, 1);
  if (!BoxWorkFromRecord(element, part)) {
    BoxConnectionPointCommand();
    return 0;
  }
  SetHighLight();
  logical::LogicalCellRedraw(3, oc, orow);
  SetDrawLight();
  if (BoxTerminalSelectDialog() == 1) {
    w.caller = 1;
    w.dialogState = 3;
    BoxTerminalPlacement(-1);
    return 0;
  }
  logical::LogicalCellRedraw(3, oc, orow);
  EnabledToolBarAll();
  return 0;
}

void BoxTerminalMoveCommand() {
  BoxCommand().command = kBoxTerminalMoveCommand;
  ProcessClear();
  raster::StartRasterPointInput(BoxTerminalMoveRubber, kPromptMove, ModuleResourceInstance(), 11, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(BoxTerminalMovePick, nullptr, 0, nullptr, 0);
  PressedToolBar(kBoxTerminalMoveCommand);
  CommandProcessing();
}

void BoxTerminalMoveRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.004");
    return;
  }
  if (!(flags & 2) || !BoxModuleSwitches().animateCursor) return;
  double rub[2] = {};
  GetRubPoint(rub);
  int32_t c = 0, r = 0;
  PointToGridCell(rub[0], rub[1], &c, &r);
  switch (RasterBoxTerminalTest(c, r)) {
    case 2: CursorSet(Cursor("OkCursor")); break;
    case 1: CursorSet(Cursor("Question")); break;
    default: CursorSet(Cursor("BadCursor")); break;
  }
}

namespace {
struct MoveState {
  int32_t column = 0, row = 0;
};
MoveState& Move() {
  static MoveState m;
  return m;
}

// The working box of the box under a cell: from its device, or from the raster for a
// box without device. False after the message.
bool WorkBoxAt(int32_t c, int32_t r, int32_t* oc, int32_t* orow) {
  int32_t element = 0, part = 0;
  BoxCells e;
  if (!BoxOriginAt(c, r, oc, orow, &element, &part, &e)) {
    ModuleErrorBox(kNoElement);
    return false;
  }
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  if (element > 0) {
    ApparatusRecordRead(Unit(), element, 1, 1);
    return BoxWorkFromRecord(element, part);
  }
  w.apparatus = 0;
  w.boxNumber = 1;
  w.boxIndex = 0;
  BoxTerminalsFromRaster(0, 0, e.left, e.bottom, e.right, e.top);
  BoxWorkGeometrySet(e.left, e.bottom, (e.right - e.left) * 5, e.bottom - e.top);
  return true;
}
}  // namespace

int32_t BoxTerminalMovePick() {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(kBoxTerminalMoveCommand, history, &status)) {
    EnabledToolBarAll();
    return 0;
  }
  int32_t c = 0, r = 0, oc = 0, orow = 0;
  PointToGridCell(history[0], history[1], &c, &r);
  if (RasterBoxTerminalTest(c, r) != 2) {
    ModuleErrorBox(RasterBoxTerminalTest(c, r) == 1 ? kNotConnection : kNoElement);
    BoxTerminalMoveCommand();
    return 0;
  }
  if (!WorkBoxAt(c, r, &oc, &orow)) {
    BoxTerminalMoveCommand();
    return 0;
  }
  BoxWorkState& w = BoxWork();
  const int32_t index = BoxTerminalFind(c, r, w.originColumn, w.originRow, BoxWorkTerminalBox());
  if (index < 0) {
    BoxTerminalMoveCommand();
    return 0;
  }
  w.current = index;
  Move() = {c, r};
  BoxTerminalMoveTargetStart();
  return 0;
}

void BoxTerminalMoveTargetStart() {
  BoxWorkState& w = BoxWork();
  w.pending = false;
  ProcessClear();
  TerminalPrompt(w.current);
  raster::StartRasterPointInput(BoxTerminalTargetRubber, kTextPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(BoxTerminalMoveTarget, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= static_cast<int32_t>(kKeepBit);
  CommandProcessing();
}

void BoxTerminalTargetRubber(int32_t flags) {
  BoxTerminalPlacementRubber(flags);
  if (flags & 2) RasterCrossDraw(Move().column, Move().row);
}

namespace {
// The cable marking along the moved terminal's new wire, and the recorded far-end marking
// given back to the cable mark the wire leads to.
void BoxConnectionCableMarking(const BoxFarEndMarking& farEnd) {
  WireCableSettingsRead();
  const bool cableMode = WireCable().cableMode != 0;
  if (!cableMode && !farEnd.mark.set) return;
  int32_t tc = 0, tr = 0, fc = 0, fr = 0;
  if (!BoxTerminalCell(Terminal(BoxWork().current), &tc, &tr)) return;
  // Without "CableMode" only the mark already at the far end takes the recorded marking.
  if (CableMarksAlongConnection(tc, tr, !cableMode, &fc, &fr) == 1 && farEnd.mark.set)
    BoxFarEndMarkingRebuild(farEnd, fc, fr);
}
}  // namespace

int32_t BoxTerminalMoveTarget() {
  double history[8] = {};
  uint8_t status = 0;
  if (!StepStart(kBoxTerminalMoveCommand, history, &status)) {
    EnabledToolBarAll();
    return 0;
  }
  BoxWorkState& w = BoxWork();
  const BoxTerminalRecord before = Terminal(w.current);
  if (BoxTerminalPositionSet(history[0], history[1], 1, w.current) != 0) {
    Terminal(w.current) = before;
    BoxTerminalMoveTargetStart();
    return 0;
  }
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, w.originColumn, w.originRow);
  const BoxCells cells = BoxWorkCells();
  // The wires of the old point end where it stood; they go with its mark, erased, and
  // the cable mark they carried is remembered by the removal, to be given back.
  raster::RasterRemovedCableMark() = {};
  raster::TestCellLinks(0, 1, Move().column, Move().row);
  set_draw_maszk(1);
  const BoxFarEndMarking farEnd = BoxRemovedMarkingTake();
  if (w.apparatus > 0) {
    ApparatusRecordWrite(Unit(), w.apparatus, 0, 0, 1);
    BoxGraphicsStore(w.apparatus, w.boxIndex);
  }
  RasterBoxWrite(w.apparatus, w.apparatus > 0 ? w.boxNumber : 0, BoxWorkTerminalBox(), cells.left, cells.bottom,
                 cells.right, cells.top);
  if (BoxModuleSwitches().boxConnect && w.pending) {
    w.connected[w.current] = true;
    LastAutomaticCableMark().placed = 0;
    BoxTerminalLabelPlace(w.originX, w.originY, w.current, 1);
    w.connected[w.current] = false;
    BoxConnectionCableMarking(farEnd);
  }
  PageNumberRegister(BoxCurrentPage());
  WindowRedraw();
  BoxTerminalMoveCommand();
  return 0;
}

int32_t BoxTerminalExchange(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t apparatus,
                            int32_t box) {
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  ApparatusRecordRead(Unit(), apparatus, 1, 1);
  if (!BoxWorkFromRecord(apparatus, box)) return 0;
  const int32_t picked = BoxTerminalFind(column, row, originColumn, originRow, box);
  if (picked < 0) return 0;
  SetNewHighLightColor();
  BoxTerminalMarkDraw(w.originX, w.originY, picked, 1);
  SetDrawLight();
  const int32_t chosen = BoxTerminalExchangeDialog(picked);
  BoxTerminalMarkDraw(w.originX, w.originY, picked, 1);
  if (chosen < 0 || chosen == picked) return 1;
  BoxTerminalRecord& a = Terminal(picked);
  BoxTerminalRecord& b = Terminal(chosen);
  const int16_t otherBox = b.placement;
  const BoxTerminalRecord kept = a;
  a.placement = b.placement, a.x = b.x, a.y = b.y;
  b.placement = kept.placement, b.x = kept.x, b.y = kept.y;
  if (a.placement <= 0) a.placement = 0, a.x = 0, a.y = 0;
  ApparatusRecordWrite(Unit(), apparatus, 0, 0, 1);
  if (otherBox > 0 && otherBox != box) BoxGraphicsStore(apparatus, otherBox - 1);
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, originColumn, originRow);
  set_draw_maszk(1);
  BoxGraphicsStore(apparatus, box - 1);
  logical::LogicalCellRedraw(3, originColumn, originRow);
  WindowRedraw();
  return 1;
}

int32_t BoxTerminalRemoveAt(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t apparatus,
                            int32_t box) {
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  ApparatusRecordRead(Unit(), apparatus, 1, 1);
  if (!BoxWorkFromRecord(apparatus, box)) return 0;
  const int32_t index = BoxTerminalFind(column, row, originColumn, originRow, box);
  if (index < 0) return 0;
  SetNewHighLightColor();
  BoxTerminalMarkDraw(w.originX, w.originY, index, 1);
  SetDrawLight();
  const bool rejected = ConfirmRejected(ModuleMainWindow(), kRemoveQuestion);
  BoxTerminalMarkDraw(w.originX, w.originY, index, 1);
  if (rejected) {
    WindowRedraw();
    return 0;
  }
  BoxTerminalRecord& t = Terminal(index);
  t.placement = 0, t.x = 0, t.y = 0;
  ApparatusRecordWrite(Unit(), apparatus, 0, 0, 1);
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, originColumn, originRow);
  set_draw_maszk(1);
  BoxGraphicsStore(apparatus, box - 1);
  return 1;
}
