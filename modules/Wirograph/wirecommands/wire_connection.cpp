// The wire command and the wire delete command of a circuit page.
#include "wirecommands/wire_connection.h"

#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "highlight.h"
#include "line_draw.h"
#include "logical_page.h"
#include "logical_page_draw.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "terminals/terminal_placing.h"
#include "toolbar_state.h"
#include "wire_lines.h"
#include "work_area.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"

namespace {

constexpr int32_t kWireCommand = 13022;
constexpr int32_t kDeleteCommand = 10117;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kDeleteQuestion = 365;
constexpr int32_t kMostPoints = kWorkLinePoints - 1;
// The point-input statuses the steps act on.
constexpr uint8_t kStatusPoint = 1, kStatusFinish = 2, kStatusFinishAgain = 105;
constexpr uint8_t kStatusBack = 101, kStatusRightButton = 200, kStatusRestart = 106;
// Cell classes of LogicalCellOccupancy.
constexpr int32_t kOnPin = 1, kOnWire = 2, kOnElement = 3, kFree = 4;

WireCommandState& State() { return WireCommand(); }

ApplDllVezMu* Host() { return ModuleHost(); }

void Refresh() { RajzFrissitVirtKeprol(); }

// The XOR preview of the pieces drawn so far.
void PreviewDraw() {
  const RasterWorkPolyline& line = RasterWorkLine();
  set_draw_maszk(2);
  for (int32_t i = 1; i < line.count; ++i) RasterSegmentDispatch(1, i, 0, 0, 0, 0);
  set_draw_maszk(1);
}

void GoOn() {
  ProcessClear();
  StartRasterPointInput(VezetekRubber, kWireNextPrompt, ModuleResourceInstance(), 0, 1);
  ProcessItem(VezetekKapcsolat, nullptr, 0, nullptr, 0);
  PressedToolBar(kWireCommand);
  CommandProcessing();
}

void Commit() {
  Refresh();
  WireCommandState& s = State();
  WireCommit(s.startColumn, s.startRow, s.endColumn, s.endRow);
  WirePageConnectorPlace(s.endColumn, s.endRow);
  WireConnectionStart();
}

void PointAppend(double x, double y) {
  RasterWorkPolyline& line = RasterWorkLine();
  line.x[line.count] = x;
  line.y[line.count] = y;
  ++line.count;
}

void FirstPoint(double x, double y) {
  WireCommandState& s = State();
  PointToGridCell(x, y, &s.startColumn, &s.startRow);
  double cx = 0, cy = 0;
  GridCellToPoint(s.startColumn, s.startRow, &cx, &cy);
  const int32_t kind = LogicalCellOccupancy(s.startColumn, s.startRow, 1);
  if (kind == kOnElement || kind == kFree) {
    ModuleErrorBox(kind == kOnElement ? kWireOnElement : kWireStartFree);
    WireConnectionStart();
    return;
  }
  if (kind == kOnWire && WireEndTerminalChoose(s.startColumn, s.startRow, &s.startTerminal) != 0) {
    EnabledToolBarAll();
    return;
  }
  PointAppend(cx, cy);
  GoOn();
}

void LaterPoint(double x, double y) {
  WireCommandState& s = State();
  RasterWorkPolyline& line = RasterWorkLine();
  const double lastX = line.x[line.count - 1], lastY = line.y[line.count - 1];
  SnapWirePoint(lastX, lastY, &x, &y);
  PointToGridCell(x, y, &s.endColumn, &s.endRow);
  GridCellToPoint(s.endColumn, s.endRow, &x, &y);
  if (std::fabs(x - lastX) < 0.01 && std::fabs(y - lastY) < 0.01) {
    if (!IsFreeWireEnd(s.endColumn, s.endRow)) {
      ModuleErrorBox(kWireNoFreeEnd);
      return GoOn();
    }
    s.freeEnd = 1;
    return Commit();
  }
  if (line.count + 1 >= kWorkLinePoints) {
    MessageBeep(0);
    return Commit();
  }
  line.x[line.count] = x;
  line.y[line.count] = y;
  const int32_t kind = LogicalCellOccupancy(s.endColumn, s.endRow, 1);
  if (RasterSegmentDispatch(-1, line.count, 0, 0, 0, 1) == kPieceIntoSymbol || kind == kOnElement) {
    ModuleErrorBox(kWireOnElement);
    return GoOn();
  }
  if (kind == kOnWire && WireEndTerminalChoose(s.endColumn, s.endRow, &s.endTerminal) != 0) {
    Refresh();
    EnabledToolBarAll();
    return;
  }
  PointAppend(x, y);
  if (kind == kOnPin || kind == kOnWire) return Commit();
  Refresh();
  PreviewDraw();
  GoOn();
}

void StepBack() {
  RasterWorkPolyline& line = RasterWorkLine();
  Refresh();
  if (line.count == 0) {
    EnabledToolBarAll();
    return;
  }
  if (line.count == 1) return WireConnectionStart();
  --line.count;
  PreviewDraw();
  GoOn();
}

int32_t CableModeSetting() {
  WireCommandState& s = State();
  if (s.cableMode < 0) {
    int32_t saved = 1;
    s.cableMode = 1;
    SettingIntRead("LogicalWireCable", "CableMode", &s.cableMode, &saved, 0, 1);
  }
  return s.cableMode;
}

}  // namespace

WireCommandState& WireCommand() {
  static WireCommandState state;
  return state;
}

void SnapWirePoint(double previousX, double previousY, double* x, double* y) {
  const double dx = std::fabs(*x - previousX), dy = std::fabs(*y - previousY);
  if (dx == dy) {
    if (dx == 0) return;
    *x = previousX + (*x > previousX ? 5.0 : -5.0);
    *y = previousY + (*y > previousY ? 5.0 : -5.0);
    return;
  }
  if (dx < dy) *x = previousX;
  else *y = previousY;
}

bool IsFreeWireEnd(int32_t column, int32_t row) {
  return !(LogicalWord(2, column, row) & kLinkBusWire) && !IsLogicalCellTerminal(column, row) &&
         !(LogicalWord(1, column, row) & 1);
}

void WireEndTerminalsPlace(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
  const WireCommandState& s = State();
  if (s.startTerminal.type != -1)
    LogicalTerminalPlace(s.startTerminal.type, s.startTerminal.strip, s.startTerminal.options, startColumn, startRow);
  if (s.endTerminal.type != -1)
    LogicalTerminalPlace(s.endTerminal.type, s.endTerminal.strip, s.endTerminal.options, endColumn, endRow);
}

void WireCommit(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
  const RasterWorkPolyline& line = RasterWorkLine();
  if (line.count < 2) return;
  set_draw_maszk(1);
  for (int32_t i = 1; i < line.count; ++i) RasterSegmentDispatch(3, i, 1, 0, 0, 1);
  WireEndTerminalsPlace(startColumn, startRow, endColumn, endRow);
  if (CableModeSetting() != 1) return;
  LastAutomaticCableMark().placed = 0;
  CableMarksAlongPolyline();
}

void WirePageConnectorPlace(int32_t column, int32_t row) {
  WireCommandState& s = State();
  const RasterWorkPolyline& line = RasterWorkLine();
  if (!s.freeEnd || line.count < 1) return;
  int32_t c = column, d = row;
  if (line.count >= 2) PointToGridCell(line.x[line.count - 2], line.y[line.count - 2], &c, &d);
  int32_t rotation = 3;
  if (column != c) rotation = (c < column && row == d) ? 1 : 3;
  else if (d < row) rotation = 0;
  else if (row < d) rotation = 2;
  int32_t* flags = LogicalWordRef(1, column, row);
  int32_t* content = LogicalWordRef(3, column, row);
  int32_t* number = LogicalWordRef(4, column, row);
  int32_t* links = LogicalWordRef(2, column, row);
  if (!flags || !content || !number || !links) return;
  int32_t element = FreeNumberAllocate(FieldRecords().numberMap);
  if (element <= 0 || element > 4095) {
    MessageBeep(0);
    element = 0;
  } else {
    FieldRecords().numberMapChanged = 1;
  }
  *flags = (*flags & ~(1 | 0xF0000)) | 1 | 0x20000 | (rotation << 18);
  *content = (element << 9) | (kKindPageConnector << 1);
  *number = 0;
  *links &= 0x1FFFF;
  LogicalPageMarkChanged();
  set_draw_maszk(1);
  LogicalCellRedraw(3, column, row);
}

void WireConnectionStart() {
  RasterWorkLine().count = 0;
  WireCommandState& s = State();
  s.startTerminal = WireTerminalChoice{};
  s.endTerminal = WireTerminalChoice{};
  s.freeEnd = 0;
  ProcessClear();
  StartRasterPointInput(nullptr, kWireStartPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(VezetekKapcsolat, nullptr, 0, nullptr, 0);
  PressedToolBar(kWireCommand);
  if (ApplDllVezMu* host = Host()) host->CommandMenuId = kWireCommand;
  CommandProcessing();
}

int32_t VezetekKapcsolat(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == kStatusPoint) {
    PressedToolBar(kWireCommand);
    if (RasterWorkLine().count == 0) FirstPoint(history[0], history[1]);
    else LaterPoint(history[0], history[1]);
    return 0;
  }
  if (status == kStatusFinish || status == kStatusFinishAgain) {
    if (RasterWorkLine().count >= 2 && IsFreeWireEnd(State().endColumn, State().endRow)) {
      State().freeEnd = 1;
      Refresh();
      WireCommandState& s = State();
      WireCommit(s.startColumn, s.startRow, s.endColumn, s.endRow);
      WirePageConnectorPlace(s.endColumn, s.endRow);
      if (status == kStatusFinishAgain) WireConnectionStart();
      else EnabledToolBarAll();
      return 0;
    }
    Refresh();
    EnabledToolBarAll();
    return 0;
  }
  if (status == kStatusBack || status == kStatusRightButton) {
    StepBack();
    return 0;
  }
  Refresh();
  if (status == kStatusRestart) WireConnectionStart();
  else EnabledToolBarAll();
  return 0;
}

void VezetekRubber(int32_t flags) {
  if (!(flags & (2 | 4))) {
    GumiModHiba("030.016");
    return;
  }
  const RasterWorkPolyline& line = RasterWorkLine();
  if (line.count < 1) return;
  double end[2] = {};
  GetRubPoint(end);
  const double start[2] = {line.x[line.count - 1], line.y[line.count - 1]};
  SnapWirePoint(start[0], start[1], &end[0], &end[1]);
  const LineAttrib band{2, 0, 0};
  const double points[4] = {start[0], start[1], end[0], end[1]};
  SetLine(&band, 2, points);
  LineDraw(1);
}

void WireDeleteStart() { RasterPickStart(kDeleteCommand, kWireDeletePrompt, 11, WireDeletePick); }

int32_t WireDeletePick(void) {
  int32_t column = 0, row = 0;
  if (!RasterPickedCell(kDeleteCommand, &column, &row)) return 0;
  if (LogicalCellOccupancy(column, row, 1) == kOnWire) WireDelete(column, row);
  else MessageBeep(0);
  WireDeleteStart();
  return 0;
}

void WireDelete(int32_t column, int32_t row) {
  const int32_t first = RasterNextLink(column, row, kLinkBusWire);
  HWND main = ModuleMainWindow();
  if (!IsRasterDirection(first)) {
    if (FindWireLineAtCell(column, row, 1, 3, 0) && !ConfirmRejected(main, kDeleteQuestion)) {
      set_draw_maszk(0);
      FindWireLineAtCell(column, row, 1, 3, 1);
      set_draw_maszk(1);
    }
    return;
  }
  int32_t endColumn = column, endRow = row;
  const int32_t last = RasterFollowLine(&endColumn, &endRow, first);
  SetHighLight();
  RasterLineToDrawing(3, 0, endColumn, endRow, -last);
  SetDrawLight();
  const bool rejected = ConfirmRejected(main, kDeleteQuestion);
  RasterLineToDrawing(3, 0, endColumn, endRow, -last);
  if (rejected) return;
  set_draw_maszk(0);
  RasterLineToDrawing(3, 1, endColumn, endRow, -last);
  set_draw_maszk(1);
}

int32_t WireEndTerminalChoose(int32_t column, int32_t row, WireTerminalChoice* choice) {
  WireTerminalChoice chosen;
  if (!TerminalSelectBeforePlace(&chosen.type, &chosen.strip, &chosen.options, column, row)) return 1;
  *choice = chosen;
  return 0;
}

