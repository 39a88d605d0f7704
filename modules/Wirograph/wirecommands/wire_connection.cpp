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
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "terminals/terminal_placing.h"
#include "toolbar_state.h"
#include "logical/wire_lines.h"
#include "work_area.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kWireCommand = IDM_WIROGRAPH_WIRE_DRAW;
constexpr int32_t kDeleteCommand = 10117;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kDeleteQuestion = 365;
constexpr int32_t kMostPoints = raster::kWorkLinePoints - 1;
// The point-input statuses the steps act on.
constexpr uint8_t kStatusPoint = 1, kStatusFinish = 2, kStatusFinishAgain = 105;
constexpr uint8_t kStatusBack = 101, kStatusRightButton = 200, kStatusRestart = 106;
// Cell classes of LogicalCellOccupancy.
constexpr int32_t kOnPin = 1, kOnWire = 2, kOnElement = 3, kFree = 4;

WireCommandState& State() { return WireCommand(); }

ApplDllVezMu* Host() { return ModuleHost(); }

void Refresh() { RajzFrissitVirtKeprol(); }

// The point-input options of a polyline input: the floating menu's entries for the last
// point, the line end and the discard once points exist.
constexpr int32_t kOptionRepeat = 0x80;
constexpr uint32_t kOptionsWithPoint = 0x80000000u | 0x1000000u | 0x100u;
constexpr uint32_t kOptionsWithPiece = 0x800000u;
// The finish option of the command loop: the point input's floating menu is on, which
// offers the line end (the finish statuses come from its entries).
constexpr int32_t kFloatingMenuOn = 0x1;
// The wire pen of the settings record, the band's raster path drawn with it.
constexpr size_t kSettingsWirePen = 446;

// A chosen terminal's outline at the cell, XOR over the window.
void TerminalPreview(const WireTerminalChoice& choice, int32_t column, int32_t row) {
  if (choice.type == -1) return;
  logical::LogicalTerminalDrawPreview(2, column, row, choice.type, 0, choice.options & 0x1F, 1);
}

// The preview of the pieces drawn so far and of the chosen terminals (XOR): drawing it a
// second time over the same window takes it off again.
void PreviewDraw() {
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  const WireCommandState& s = State();
  set_draw_maszk(2);
  for (int32_t i = 1; i < line.count; ++i) raster::RasterSegmentDispatch(1, i, 0, 0, 0, 0);
  set_draw_maszk(1);
  ScreenON();
  SetHighLight();
  SetNewHighLightColor();
  set_draw_maszk(2);
  TerminalPreview(s.startTerminal, s.startColumn, s.startRow);
  TerminalPreview(s.endTerminal, s.endColumn, s.endRow);
  SetDrawLight();
  set_draw_maszk(1);
}

void GoOn() {
  const int32_t count = raster::RasterWorkLine().count;
  ProcessClear();
  raster::StartRasterPointInput(VezetekRubber, kWireNextPrompt, ModuleResourceInstance(), 0, 1);
  ProcessItem(VezetekKapcsolat, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = Host()) {
    uint32_t bits = static_cast<uint32_t>(host->CommandMenuBits);
    if (count >= 1) bits |= kOptionsWithPoint;
    if (count >= 2) bits |= kOptionsWithPiece;
    host->CommandMenuBits = static_cast<int32_t>(bits);
  }
  PressedToolBar(kWireCommand);
  CommandProcessing();
}

// The cell of the wire's last point: the end where a free end gets its connector.
void EndCellFromLastPoint() {
  WireCommandState& s = State();
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  if (line.count < 1) return;
  PointToGridCell(line.x[line.count - 1], line.y[line.count - 1], &s.endColumn, &s.endRow);
}

void Commit() {
  Refresh();
  WireCommandState& s = State();
  WireCommit(s.startColumn, s.startRow, s.endColumn, s.endRow);
  WirePageConnectorPlace(s.endColumn, s.endRow);
  WireConnectionStart();
}

void PointAppend(double x, double y) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.x[line.count] = x;
  line.y[line.count] = y;
  ++line.count;
}

void FirstPoint(double x, double y) {
  WireCommandState& s = State();
  PointToGridCell(x, y, &s.startColumn, &s.startRow);
  double cx = 0, cy = 0;
  GridCellToPoint(s.startColumn, s.startRow, &cx, &cy);
  const int32_t kind = logical::LogicalCellOccupancy(s.startColumn, s.startRow, 1);
  if (kind == kOnElement || kind == kFree) {
    ModuleErrorBox(kind == kOnElement ? kWireOnElement : kWireStartFree);
    WireConnectionStart();
    return;
  }
  if (kind == kOnWire) {
    if (WireEndTerminalChoose(s.startColumn, s.startRow, &s.startTerminal) != 0) {
      EnabledToolBarAll();
      return;
    }
    set_draw_maszk(2);
    TerminalPreview(s.startTerminal, s.startColumn, s.startRow);
    set_draw_maszk(1);
  }
  PointAppend(cx, cy);
  GoOn();
}

void LaterPoint(double x, double y) {
  WireCommandState& s = State();
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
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
  if (line.count + 1 >= raster::kWorkLinePoints) {
    MessageBeep(0);
    EndCellFromLastPoint();
    return Commit();
  }
  line.x[line.count] = x;
  line.y[line.count] = y;
  const int32_t kind = logical::LogicalCellOccupancy(s.endColumn, s.endRow, 1);
  if (raster::RasterSegmentDispatch(-1, line.count, 0, 0, 0, 1) == raster::kPieceIntoSymbol || kind == kOnElement) {
    ModuleErrorBox(kWireOnElement);
    // The refused point is forgotten: the input goes on from the last good one.
    EndCellFromLastPoint();
    raster::LastEnteredPointSet(lastX, lastY);
    return GoOn();
  }
  if (kind == kOnWire) {
    Refresh();
    ++line.count;
    PreviewDraw();
    --line.count;
    if (WireEndTerminalChoose(s.endColumn, s.endRow, &s.endTerminal) != 0) {
      Refresh();
      EnabledToolBarAll();
      return;
    }
    set_draw_maszk(2);
    TerminalPreview(s.endTerminal, s.endColumn, s.endRow);
    set_draw_maszk(1);
  }
  PointAppend(x, y);
  if (kind == kOnPin || kind == kOnWire) return Commit();
  Refresh();
  PreviewDraw();
  GoOn();
}

void StepBack() {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  Refresh();
  if (line.count == 0) {
    EnabledToolBarAll();
    return;
  }
  if (line.count == 1) return WireConnectionStart();
  --line.count;
  EndCellFromLastPoint();
  PreviewDraw();
  raster::LastEnteredPointSet(line.x[line.count - 1], line.y[line.count - 1]);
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
  return !(logical::LogicalWord(2, column, row) & raster::kLinkBusWire) && !logical::IsLogicalCellTerminal(column, row) &&
         !(logical::LogicalWord(1, column, row) & 1);
}

void WireEndTerminalsPlace(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
  const WireCommandState& s = State();
  if (s.startTerminal.type != -1)
    LogicalTerminalPlace(s.startTerminal.type, s.startTerminal.strip, s.startTerminal.options, startColumn, startRow);
  if (s.endTerminal.type != -1)
    LogicalTerminalPlace(s.endTerminal.type, s.endTerminal.strip, s.endTerminal.options, endColumn, endRow);
}

void WireCommit(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  if (line.count < 2) return;
  set_draw_maszk(1);
  for (int32_t i = 1; i < line.count; ++i) raster::RasterSegmentDispatch(3, i, 1, 0, 0, 1);
  WireEndTerminalsPlace(startColumn, startRow, endColumn, endRow);
  if (CableModeSetting() != 1) return;
  LastAutomaticCableMark().placed = 0;
  CableMarksAlongPolyline();
}

void WirePageConnectorPlace(int32_t column, int32_t row) {
  WireCommandState& s = State();
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  // A wire of one point has no free end: its only cell is the pin or wire it started on.
  if (!s.freeEnd || line.count < 2) return;
  int32_t c = column, d = row;
  PointToGridCell(line.x[line.count - 2], line.y[line.count - 2], &c, &d);
  int32_t rotation = 3;
  if (column != c) rotation = (c < column && row == d) ? 1 : 3;
  else if (d < row) rotation = 0;
  else if (row < d) rotation = 2;
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  int32_t* links = logical::LogicalWordRef(2, column, row);
  if (!flags || !content || !number || !links) return;
  int32_t element = FreeNumberAllocate(FieldRecords().numberMap);
  if (element <= 0 || element > 4095) {
    MessageBeep(0);
    element = 0;
  } else {
    FieldRecords().numberMapChanged = 1;
  }
  *flags = (*flags & ~(1 | 0xF0000)) | 1 | 0x20000 | (rotation << 18);
  *content = (element << 9) | (logical::kKindPageConnector << 1);
  *number = 0;
  *links &= 0x1FFFF;
  logical::LogicalPageMarkChanged();
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
}

void WireConnectionStart() {
  raster::RasterWorkLine().count = 0;
  WireCommandState& s = State();
  s.startTerminal = WireTerminalChoice{};
  s.endTerminal = WireTerminalChoice{};
  s.freeEnd = 0;
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kWireStartPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(VezetekKapcsolat, nullptr, 0, nullptr, 0);
  PressedToolBar(kWireCommand);
  if (ApplDllVezMu* host = Host()) {
    host->CommandMenuBits |= kOptionRepeat;
    host->CommandMenuId = kWireCommand;
  }
  CommandProcessing();
}

int32_t VezetekKapcsolat(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (ApplDllVezMu* host = Host()) host->CommandRedrawHook = nullptr;
  if (status == kStatusPoint) {
    PressedToolBar(kWireCommand);
    if (raster::RasterWorkLine().count == 0) FirstPoint(history[0], history[1]);
    else LaterPoint(history[0], history[1]);
    return 0;
  }
  if ((status == kStatusFinish || status == kStatusFinishAgain) && WireFinishOffered()) {
    WireFinish();
    if (status == kStatusFinishAgain) WireConnectionStart();
    else EnabledToolBarAll();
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
  // The band shown last, drawn once more (XOR) to erase it.
  static struct {
    bool shown = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  } band;
  if ((flags & 4) && band.shown) {
    WireRubberDraw(band.x1, band.y1, band.x2, band.y2);
    band.shown = false;
  }
  if (!(flags & 2)) return;
  rubber_no(flags);
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  if (line.count < 1) return;
  double end[2] = {};
  GetRubPoint(end);
  const double start[2] = {line.x[line.count - 1], line.y[line.count - 1]};
  SnapWirePoint(start[0], start[1], &end[0], &end[1]);
  WireRubberDraw(start[0], start[1], end[0], end[1]);
  band = {true, start[0], start[1], end[0], end[1]};
}

void WireRubberDraw(double startX, double startY, double endX, double endY) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  int32_t column = 0, row = 0;
  PointToGridCell(endX, endY, &column, &row);
  const bool reachable = !(logical::LogicalWord(1, column, row) & 1) || (logical::LogicalWord(1, column, row) & raster::kCellConnectionPoint);
  if (reachable) {
    // The raster path the piece would take, in a thin pen of colour 7, over the two first
    // points of the list, which are put back afterwards.
    const raster::RasterWorkPolyline kept = line;
    uint8_t* settings = ModuleSettingsRecord();
    LineAttrib keptPen{};
    if (settings) std::memcpy(&keptPen, settings + kSettingsWirePen, sizeof keptPen);
    line.count = 2;
    line.x[0] = startX, line.y[0] = startY;
    line.x[1] = endX, line.y[1] = endY;
    if (raster::RasterSegmentDispatch(-1, 1, 0, 0, 0, 1) != raster::kPieceIntoSymbol) {
      const LineAttrib bandPen{0, 0, 7};
      if (settings) std::memcpy(settings + kSettingsWirePen, &bandPen, sizeof bandPen);
      raster::RasterSegmentDispatch(1, 1, 0, 0, 0, 0);
    }
    if (settings) std::memcpy(settings + kSettingsWirePen, &keptPen, sizeof keptPen);
    line = kept;
  }
  const LineAttrib band{2, 0, 0};
  const double points[4] = {startX, startY, endX, endY};
  SetLine(&band, 2, points);
  LineDraw(1);
}

bool WireFinishOffered() {
  const ApplDllVezMu* host = Host();
  return host && (host->MouseModeBits & kFloatingMenuOn) != 0;
}

void WireFinish() {
  WireCommandState& s = State();
  s.freeEnd = 1;
  EndCellFromLastPoint();
  Refresh();
  WireCommit(s.startColumn, s.startRow, s.endColumn, s.endRow);
  WirePageConnectorPlace(s.endColumn, s.endRow);
}

void WireDeleteStart() { raster::RasterPickStart(kDeleteCommand, kWireDeletePrompt, 11, WireDeletePick); }

int32_t WireDeletePick(void) {
  int32_t column = 0, row = 0;
  double x = 0, y = 0;
  if (!raster::RasterPickedCell(kDeleteCommand, &column, &row, &x, &y)) return 0;
  WireDeleteAt(column, row, x, y);
  WireDeleteStart();
  return 0;
}

void WireDeleteAt(int32_t column, int32_t row, double x, double y) {
  if (logical::LogicalCellOccupancy(column, row, 1) == kOnWire) return WireDelete(column, row);
  if (logical::LogicalCellOccupancy(column, row, 0) == kOnPin && PinToPinLinkDelete(column, row, x, y)) return;
  MessageBeep(0);
}

bool PinToPinLinkDelete(int32_t column, int32_t row, double x, double y) {
  const int32_t link = raster::RasterFirstLink(column, row);
  if (link == 0) return false;
  int32_t nextColumn = column, nextRow = row;
  raster::RasterStep(&nextColumn, &nextRow, link < 0 ? -link : link);
  const int32_t style = logical::LogicalWord(2, column, row) & raster::kLinkBusWire;
  if ((nextColumn == column && nextRow == row) || !(logical::LogicalWord(1, nextColumn, nextRow) & raster::kCellConnectionPoint) ||
      style != 0)
    return false;
  // The single link between two neighbouring pins: shown highlighted while asked.
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 2;
  line.x[0] = x, line.y[0] = y;
  GridCellToPoint(nextColumn, nextRow, &line.x[1], &line.y[1]);
  SetHighLight();
  raster::RasterSegmentDispatch(3, 1, 0, style, 0, 0);
  SetDrawLight();
  const bool rejected = ConfirmRejected(ModuleMainWindow(), kDeleteQuestion);
  raster::RasterSegmentDispatch(3, 1, 0, style, 0, 0);
  if (!rejected) {
    set_draw_maszk(0);
    raster::RasterSegmentDispatch(3, 1, 1, style, 0, 0);
    set_draw_maszk(1);
  }
  line.count = 0;
  return true;
}

void WireDelete(int32_t column, int32_t row) {
  const int32_t first = raster::RasterNextLink(column, row, raster::kLinkBusWire);
  HWND main = ModuleMainWindow();
  if (!raster::IsRasterDirection(first)) {
    SetHighLight();
    const int32_t found = logical::FindWireLineAtCell(column, row, 1, 3, 0);
    SetDrawLight();
    if (!found) return;
    if (ConfirmRejected(main, kDeleteQuestion)) {
      logical::FindWireLineAtCell(column, row, 1, 3, 0);
      return;
    }
    set_draw_maszk(0);
    logical::FindWireLineAtCell(column, row, 1, 3, 1);
    set_draw_maszk(1);
    return;
  }
  int32_t endColumn = column, endRow = row;
  const int32_t last = raster::RasterFollowLine(&endColumn, &endRow, first);
  SetHighLight();
  raster::RasterLineToDrawing(3, 0, endColumn, endRow, -last);
  SetDrawLight();
  const bool rejected = ConfirmRejected(main, kDeleteQuestion);
  raster::RasterLineToDrawing(3, 0, endColumn, endRow, -last);
  if (rejected) return;
  set_draw_maszk(0);
  raster::RasterLineToDrawing(3, 1, endColumn, endRow, -last);
  set_draw_maszk(1);
}

int32_t WireEndTerminalChoose(int32_t column, int32_t row, WireTerminalChoice* choice) {
  WireTerminalChoice chosen;
  if (!TerminalSelectBeforePlace(&chosen.type, &chosen.strip, &chosen.options, column, row)) return 1;
  *choice = chosen;
  return 0;
}

