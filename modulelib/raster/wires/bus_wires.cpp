// The bus wire commands of a circuit page and the bus wire runs of its raster.
#include "raster/wires/bus_wires.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "highlight.h"
#include "message_box.h"
#include "raster/raster_command_ids.h"
#include "record_render.h"
#include "line_draw.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "plans/bus_wire_editing.h"
#include "point_input.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "toolbar_state.h"
#include "work_area.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kNameCommand = IDM_RASTER_BUS_WIRE_NAME;
constexpr int32_t kChangeCommand = IDM_RASTER_BUS_WIRE_CHANGE;
constexpr int32_t kStartPrompt = 599;
constexpr int32_t kEndPrompt = 600;
constexpr int32_t kNamePrompt = 601;
constexpr int32_t kPickPrompt = 362;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kOrderText = 444, kOrderHint = 442;
constexpr uint8_t kStatusPoint = 1, kStatusRightButton = 200, kStatusRestart = 106;
constexpr int32_t kOnWire = 2, kFree = 4;
constexpr int32_t kLinkNumber = 0xFF00;
constexpr int32_t kRotationBits = 3 << 18;
constexpr int32_t kFrameBit = 2;
// Where the name stands from its cell: along the wire and across it.
constexpr size_t kNameAlong = 382;
constexpr size_t kNameAcross = 390;
constexpr size_t kNameText = 1166;
constexpr int32_t kOptionRowKept = 0x4000, kOptionColumnKept = 0x8000;
constexpr char kModeSection[] = "BusWire";

BusWireCommandState& State() { return BusWireCommand(); }

template <class T>
T SettingAt(size_t offset) {
  T value{};
  if (const uint8_t* settings = ModuleSettingsRecord()) std::memcpy(&value, settings + offset, sizeof value);
  return value;
}

int32_t Links(int32_t column, int32_t row) { return logical::LogicalWord(2, column, row); }
bool StyleLink(int32_t column, int32_t row) { return Links(column, row) & kLinkBusWire; }
int32_t BusWireOf(int32_t column, int32_t row) {
  const int32_t* word = logical::LogicalWordRef(2, column, row);
  return word ? logical::LogicalCellBusWireIndex(word) : -1;
}

void Point(int32_t column, int32_t row, double* x, double* y) { GridCellToPoint(column, row, x, y); }

void Repeat(int32_t command) {
  PressedToolBar(command);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = command;
  BusWireModeBits();
  CommandProcessing();
}

void PointAppend(double x, double y) {
  RasterWorkPolyline& line = RasterWorkLine();
  if (line.count >= kWorkLinePoints) return;
  line.x[line.count] = x;
  line.y[line.count] = y;
  ++line.count;
}

LineAttrib BusWirePen(int32_t index) { return RasterPiecePen(kLinkBusWire, index + 1); }

TextAttrib NameAttrib(int32_t index) {
  TextAttrib attrib = SettingAt<TextAttrib>(kNameText);
  if (!(attrib.height > 0)) {
    attrib.color = 1;
    attrib.width = 1.5;
    attrib.height = 2.5;
  }
  const BusWireRecord& record = FieldRecords().busWires;
  if (index >= 0 && index < kBusWires) {
    const int32_t group = record.group[index];
    if (group >= 1 && group <= kBusWireGroups && (record.groupOptions[group - 1] & 3) == 3)
      attrib.color = record.groupLine[group - 1].color;
  }
  return attrib;
}

// The name point clamped between the start and the cell before the end.
void NameClamp(double* x, double* y) {
  const BusWireCommandState& s = State();
  if (s.horizontal) {
    const double lo = std::fmin(s.nameFirst[0], s.nameLast[0]), hi = std::fmax(s.nameFirst[0], s.nameLast[0]);
    *x = std::fmin(std::fmax(*x, lo), hi);
    *y = s.nameFirst[1];
  } else {
    const double lo = std::fmin(s.nameFirst[1], s.nameLast[1]), hi = std::fmax(s.nameFirst[1], s.nameLast[1]);
    *y = std::fmin(std::fmax(*y, lo), hi);
    *x = s.nameFirst[0];
  }
}

void FirstPointStep() {
  ProcessClear();
  StartRasterPointInput(nullptr, kStartPrompt, ModuleResourceInstance(), 0, 1);
  ProcessItem(KorVezetekKapcsolat, nullptr, 0, nullptr, 0);
  Repeat(kBusWireCommand);
}

void SecondPointStep() {
  ProcessClear();
  StartRasterPointInput(KorVezetekRubber, kEndPrompt, ModuleResourceInstance(), 0, 0);
  ProcessItem(KorVezetekKapcsolat, nullptr, 0, nullptr, 0);
  Repeat(kBusWireCommand);
}

void NameStep() {
  ProcessClear();
  StartRasterPointInput(KorVezetekNevRubber, kNamePrompt, ModuleResourceInstance(), 0, 1);
  ProcessItem(UjKorVezetekNev, nullptr, 0, nullptr, 0);
  Repeat(kBusWireCommand);
}

void FirstPoint(double x, double y) {
  BusWireCommandState& s = State();
  PointToGridCell(x, y, &s.startColumn, &s.startRow);
  const int32_t kind = logical::LogicalCellOccupancy(s.startColumn, s.startRow, 0);
  if (kind == kOnWire && StyleLink(s.startColumn, s.startRow)) {
    const int32_t index = BusWireOf(s.startColumn, s.startRow);
    if (index >= 0) CurrentBusWire() = index;
  } else if (kind != kFree) {
    ModuleErrorBox(kBusWireNotAllowed);
    FirstPointStep();
    return;
  }
  double cx = 0, cy = 0;
  Point(s.startColumn, s.startRow, &cx, &cy);
  PointAppend(cx, cy);
  SecondPointStep();
}

void SecondPoint(double x, double y) {
  BusWireCommandState& s = State();
  PointToGridCell(x, y, &s.endColumn, &s.endRow);
  BusWireEndAlign(s.startColumn, s.startRow, &s.endColumn, &s.endRow);
  if (s.endColumn == s.startColumn && s.endRow == s.startRow) {
    MessageBeep(0);
    return;
  }
  const bool ownLink = StyleLink(s.endColumn, s.endRow) && BusWireOf(s.endColumn, s.endRow) == CurrentBusWire();
  if (logical::LogicalCellOccupancy(s.endColumn, s.endRow, 0) != kFree && !ownLink) {
    ModuleErrorBox(kBusWireNotAllowed);
    SecondPointStep();
    return;
  }
  double ex = 0, ey = 0;
  Point(s.endColumn, s.endRow, &ex, &ey);
  PointAppend(ex, ey);
  const int32_t c1 = std::min(s.startColumn, s.endColumn), c2 = std::max(s.startColumn, s.endColumn);
  const int32_t r1 = std::min(s.startRow, s.endRow), r2 = std::max(s.startRow, s.endRow);
  if (BusWireLay(c1, r1, c2, r2) != 0) {
    EnabledToolBarAll();
    return;
  }
  s.horizontal = s.startRow == s.endRow;
  Point(s.startColumn, s.startRow, &s.nameFirst[0], &s.nameFirst[1]);
  int32_t beforeColumn = s.endColumn, beforeRow = s.endRow;
  if (s.horizontal) beforeColumn += s.endColumn > s.startColumn ? -1 : 1;
  else beforeRow += s.endRow > s.startRow ? -1 : 1;
  Point(beforeColumn, beforeRow, &s.nameLast[0], &s.nameLast[1]);
  s.lastRubberX = s.nameFirst[0];
  NameStep();
}

void ChooseAndRestart() {
  PressedToolBar(kBusWireCommand);
  if (BusWireChoose(ModuleMainWindow())) BusWireStart();
  else EnabledToolBarAll();
}

bool OrderNumbersConsistent() {
  const BusWireRecord& record = FieldRecords().busWires;
  bool seen[256] = {};
  for (int i = 0; i < kBusWires; ++i) {
    const uint8_t order = record.order[i];
    if (!order) continue;
    if (seen[order]) return false;
    seen[order] = true;
  }
  return true;
}

void LabelDraw(int32_t mode, int32_t column, int32_t row) {
  if (logical::LogicalWord(1, column, row) & 1) logical::LogicalCellRedraw(mode, column, row);
}

// One line piece of a run in the pen of the cell's bus wire or the plain wire pen.
void RunPiece(int32_t drawMode, bool busWire, int32_t column, int32_t row, const double* from, const double* to) {
  const LineAttrib pen = busWire ? BusWirePen(BusWireOf(column, row)) : RasterPiecePen(0, 0);
  logical::LogicalPageEmitLine(drawMode, pen, from[0], from[1], to[0], to[1]);
}

bool TerminalWithSymbol(int32_t column, int32_t row) {
  return (logical::LogicalWord(1, column, row) & kCellConnectionPoint) && logical::LogicalCellTerminalSymbol(column, row) > 0;
}

}  // namespace

BusWireCommandState& BusWireCommand() {
  static BusWireCommandState state;
  return state;
}

int32_t& CurrentBusWire() { return BusWireView().moduleBusWire; }

void BusWireEndAlign(int32_t startColumn, int32_t startRow, int32_t* endColumn, int32_t* endRow) {
  const BusWireCommandState& s = State();
  if (s.columnKept && !s.rowKept) {
    *endColumn = startColumn;
  } else if (s.rowKept && !s.columnKept) {
    *endRow = startRow;
  } else if (std::abs(*endRow - startRow) < std::abs(*endColumn - startColumn)) {
    *endRow = startRow;
  } else {
    *endColumn = startColumn;
  }
}

void BusWireCommandStart() {
  PressedToolBar(kBusWireCommand);
  if (BusWireChoose(ModuleMainWindow())) BusWireStart();
  else EnabledToolBarAll();
}

void BusWireStart() {
  RasterWorkLine().count = 0;
  FirstPointStep();
}

void BusWireOrderWarning(HWND owner) {
  if (OrderNumbersConsistent()) return;
  char first[256] = {}, second[256] = {};
  if (HINSTANCE resources = ModuleResourceInstance()) {
    LoadStringA(resources, kOrderText, first, sizeof first);
    LoadStringA(resources, kOrderHint, second, sizeof second);
  }
  const std::string text = std::string(first) + "\n" + second;
  ModuleMessageBox(owner, 0, text.c_str(), 16, 0);
}

int32_t BusWireChoose(HWND owner) {
  const BusWireRecord& record = FieldRecords().busWires;
  int32_t& current = CurrentBusWire();
  if (current < 0 || current >= kBusWires || record.order[current] == 0) {
    int32_t best = -1;
    for (int32_t i = 0; i < kBusWires; ++i)
      if (record.order[i] && (best < 0 || record.order[i] > record.order[best])) best = i;
    current = best < 0 ? 0 : best;
  }
  BusWireOrderWarning(owner);
  return BusWireSelectDlg(owner);
}

int32_t BusWireLay(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  if (c1 != c2 && r1 != r2) return 1;
  RasterWorkPolyline& line = RasterWorkLine();
  const int32_t number = CurrentBusWire() + 1;
  set_draw_maszk(1);
  // Points 0 and 1 run from the lower cell to the higher, whichever way it was drawn.
  const bool horizontal = r1 == r2;
  const int32_t first = horizontal ? c1 : r1, last = horizontal ? c2 : r2;
  const int32_t edge = horizontal ? logical::kLogicalColumns - 1 : logical::kLogicalRows - 1;
  const auto cell = [&](int32_t i, int32_t* column, int32_t* row) {
    *column = horizontal ? i : c1;
    *row = horizontal ? r1 : i;
  };
  const auto framed = [&](int32_t i) {
    int32_t column = 0, row = 0, frame = 0;
    cell(i, &column, &row);
    logical::LogicalCellPlaceNumber(column, row, &frame, nullptr);
    return frame != 0;
  };
  const auto pointOf = [&](int32_t i, int32_t at) {
    int32_t column = 0, row = 0;
    cell(i, &column, &row);
    Point(column, row, &line.x[at], &line.y[at]);
  };
  line.count = 2;
  int32_t from = first;
  pointOf(from, 0);
  for (int32_t i = first; i <= last; ++i) {
    if (!framed(i)) continue;
    if (i - 1 > from) {
      pointOf(i - 1, 1);
      RasterSegmentDispatch(3, 1, 1, kLinkBusWire, number, 1);
    }
    while (i < edge && framed(i + 1)) ++i;
    from = i + 1;
    if (from <= edge) pointOf(from, 0);
  }
  if (from >= last) return 0;
  pointOf(last, 1);
  if (RasterSegmentDispatch(-1, 1, 0, kLinkBusWire, number, 1) != 0) {
    ModuleErrorBox(kBusWireNotAllowed);
    return 1;
  }
  RasterSegmentDispatch(3, 1, 1, kLinkBusWire, number, 1);
  return 0;
}

int32_t KorVezetekKapcsolat(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == kStatusPoint) {
    PressedToolBar(kBusWireCommand);
    if (RasterWorkLine().count == 0) FirstPoint(history[0], history[1]);
    else SecondPoint(history[0], history[1]);
    return 0;
  }
  if (status == kStatusRightButton) {
    ChooseAndRestart();
    return 0;
  }
  if (status == kStatusRestart) BusWireStart();
  else EnabledToolBarAll();
  return 0;
}

void KorVezetekRubber(int32_t flags) {
  if (!(flags & (2 | 4))) {
    GumiModHiba("030.011");
    return;
  }
  const LineAttrib pen = BusWirePen(CurrentBusWire());
  if (flags & 4) LineDraw(1);
  if (!(flags & 2)) return;
  rubber_no(flags);
  const BusWireCommandState& s = State();
  double start[2] = {};
  Point(s.startColumn, s.startRow, &start[0], &start[1]);
  double cursor[2] = {};
  GetRubPoint(cursor);
  SnapToLogicalRaster(&cursor[0], &cursor[1]);
  double end[2] = {cursor[0], cursor[1]};
  const double dx = std::fabs(cursor[0] - start[0]), dy = std::fabs(cursor[1] - start[1]);
  if (s.rowKept && !s.columnKept) end[1] = start[1];
  else if (s.columnKept && !s.rowKept) end[0] = start[0];
  else if (dx > dy) end[1] = start[1];
  else end[0] = start[0];
  const double points[4] = {start[0], start[1], end[0], end[1]};
  SetLine(&pen, 2, points);
  LineDraw(1);
}

void KorVezetekNevRubber(int32_t flags) {
  if (!(flags & (2 | 4))) {
    GumiModHiba("030.012");
    return;
  }
  BusWireCommandState& s = State();
  if (flags & 4) PasteRubberReDraw(flags);
  if (!(flags & 2)) return;
  rubber_no(flags);
  double cursor[2] = {};
  GetRubPoint(cursor);
  SnapToLogicalRaster(&cursor[0], &cursor[1]);
  NameClamp(&cursor[0], &cursor[1]);
  s.lastRubberX = cursor[0];
  const int32_t index = CurrentBusWire();
  char name[11] = {};
  if (index >= 0 && index < kBusWires) std::memcpy(name, FieldRecords().busWires.name[index], 10);
  const TextAttrib attrib = NameAttrib(index);
  const double a = SettingAt<double>(kNameAlong), b = SettingAt<double>(kNameAcross);
  SetHighLight();
  if (s.horizontal) logical::LogicalEmitText(1, attrib, cursor[0] + a, s.nameFirst[1] + b, 0, 0, name);
  else logical::LogicalEmitText(1, attrib, s.nameFirst[0] - b, cursor[1] + a, 90, 0, name);
  SetDrawLight();
}

int32_t UjKorVezetekNev(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status == kStatusPoint) {
    double x = history[0], y = history[1];
    NameClamp(&x, &y);
    int32_t column = 0, row = 0;
    PointToGridCell(x, y, &column, &row);
    if (logical::LogicalWord(1, column, row) & kCellConnectionPoint) {
      ModuleErrorBox(kBusWireNameOnConnection);
      NameStep();
      return 0;
    }
    BusWireNameMark(column, row);
    BusWireStart();
    return 0;
  }
  if (status == kStatusRightButton) {
    if (BusWireChoose(ModuleMainWindow())) BusWireStart();
    else EnabledToolBarAll();
    return 0;
  }
  if (status == kStatusRestart) BusWireStart();
  else EnabledToolBarAll();
  return 0;
}

void BusWireNameStart() { RasterPickStart(kNameCommand, kPickPrompt, 11, BusWireNamePick); }

int32_t BusWireNamePick(void) {
  int32_t column = 0, row = 0;
  if (!RasterPickedCell(kNameCommand, &column, &row)) return 0;
  if ((logical::LogicalWord(1, column, row) & 1) && logical::LogicalCellElementNumber(column, row) == 0 &&
      logical::LogicalCellKind(column, row) == logical::kKindBusWireLabel)
    BusWireNameUnmark(column, row);
  else if (StyleLink(column, row))
    BusWireNameMark(column, row);
  else
    MessageBeep(0);
  BusWireNameStart();
  return 0;
}

void BusWireNameMark(int32_t column, int32_t row) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!flags || !content || (*flags & kCellConnectionPoint) || !StyleLink(column, row)) {
    MessageBeep(0);
    return;
  }
  *flags = (*flags & ~kRotationBits) | 1;
  if (Links(column, row) & 1) *flags |= 1 << 18;
  *content = logical::kKindBusWireLabel << 1;
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
  logical::LogicalPageMarkChanged();
}

void BusWireNameUnmark(int32_t column, int32_t row) {
  int32_t* flags = logical::LogicalWordRef(1, column, row);
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!flags || !content) return;
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  set_draw_maszk(1);
  *flags &= ~1;
  *content = 0;
  logical::LogicalPageMarkChanged();
}

void BusWireChangeStart() { RasterPickStart(kChangeCommand, kPickPrompt, 11, BusWireChangePick); }

int32_t BusWireChangePick(void) {
  int32_t column = 0, row = 0;
  if (!RasterPickedCell(kChangeCommand, &column, &row)) return 0;
  if (!StyleLink(column, row)) {
    MessageBeep(0);
    BusWireChangeStart();
    return 0;
  }
  if (BusWireChangeRun(column, row, 1) == 1) {
    EnabledToolBarAll();
    return 0;
  }
  BusWireChangeStart();
  return 0;
}

int32_t BusWireChangeRun(int32_t column, int32_t row, int32_t highlight) {
  int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
  const int32_t index = RasterWireRunExtent(column, row, &c1, &c2, &r1, &r2);
  double from[2] = {}, to[2] = {};
  Point(c1, r1, &from[0], &from[1]);
  Point(c2, r2, &to[0], &to[1]);
  const LineAttrib pen = BusWirePen(index);
  if (highlight) {
    SetHighLight();
    logical::LogicalPageEmitLine(3, pen, from[0], from[1], to[0], to[1]);
    SetDrawLight();
  }
  const int32_t kept = CurrentBusWire();
  if (index >= 0) CurrentBusWire() = index;
  const BusWireRecord& record = FieldRecords().busWires;
  if (index >= 0 && BusWireGroupCount() > 0) {
    const int32_t group = record.group[index];
    FieldRecords().currentBusWireGroup = group >= 1 && group <= kBusWireGroups ? group : kBusWireSelectUngrouped;
  }
  const int32_t chosen = BusWireChoose(ModuleMainWindow());
  logical::LogicalPageEmitLine(3, pen, from[0], from[1], to[0], to[1]);
  if (!chosen) {
    CurrentBusWire() = kept;
    return 1;
  }
  set_draw_maszk(0);
  logical::LogicalPageEmitLine(3, pen, from[0], from[1], to[0], to[1]);
  BusWireRunRenumber(c1, c2, r1, r2);
  set_draw_maszk(1);
  const LineAttrib newPen = BusWirePen(CurrentBusWire());
  logical::LogicalPageEmitLine(3, newPen, from[0], from[1], to[0], to[1]);
  return 0;
}

void BusWireRunRenumber(int32_t c1, int32_t c2, int32_t r1, int32_t r2) {
  const bool horizontal = c1 != c2 || r1 == r2;
  const int32_t first = horizontal ? c1 : r1, last = horizontal ? c2 : r2;
  const int32_t number = (CurrentBusWire() + 1) & 0xFF;
  for (int32_t i = first; i < last; ++i) {
    const int32_t column = horizontal ? i : c1, row = horizontal ? r1 : i;
    int32_t* links = logical::LogicalWordRef(2, column, row);
    if (!links) continue;
    const bool label = logical::LogicalWord(1, column, row) & 1;
    if (label) {
      set_draw_maszk(0);
      logical::LogicalCellRedraw(3, column, row);
    }
    *links = (*links & ~kLinkNumber) | (number << 8);
    logical::LogicalPageMarkChanged();
    if (label) {
      set_draw_maszk(1);
      logical::LogicalCellRedraw(3, column, row);
    }
  }
}

int32_t RasterWireRunExtent(int32_t column, int32_t row, int32_t* firstColumn, int32_t* lastColumn,
                            int32_t* firstRow, int32_t* lastRow) {
  const int32_t index = BusWireOf(column, row);
  *firstColumn = *lastColumn = column;
  *firstRow = *lastRow = row;
  const auto same = [index](int32_t c, int32_t r) { return StyleLink(c, r) && BusWireOf(c, r) == index; };
  if (Links(column, row) & 1) {
    int32_t r = row;
    while (r < logical::kLogicalRows && same(column, r)) ++r;
    *lastRow = r;
    for (r = row - 1; r > 0 && same(column, r); --r) *firstRow = r;
  } else {
    int32_t c = column;
    while (c < logical::kLogicalColumns && same(c, row)) ++c;
    *lastColumn = c;
    for (c = column - 1; c > 0 && same(c, row); --c) *firstColumn = c;
  }
  return index;
}

void BusWireRunDraw(int32_t drawMode, int32_t column, int32_t lastColumn, int32_t row, int32_t lastRow) {
  bool vertical = false;
  if (column == lastColumn && row < lastRow) vertical = true;
  else if (!(column <= lastColumn)) return;
  const int32_t link = vertical ? 1 : 2;
  const int32_t first = vertical ? row : column, last = vertical ? lastRow : lastColumn;
  const double s = logical::LogicalDotRadius();
  bool open = false;
  double start[2] = {};
  int32_t previousColumn = -1, previousRow = -1;
  for (int32_t i = first; i <= last; ++i) {
    const int32_t c = vertical ? column : i, r = vertical ? i : row;
    LabelDraw(drawMode, c, r);
    double p[2] = {};
    Point(c, r, &p[0], &p[1]);
    const double along[2] = {vertical ? 0.0 : s, vertical ? -s : 0.0};
    const bool has = Links(c, r) & link;
    if (!has) {
      if (open) {
        double end[2] = {p[0], p[1]};
        if (TerminalWithSymbol(c, r)) end[0] -= along[0], end[1] -= along[1];
        const bool bus = previousColumn >= 0 && StyleLink(previousColumn, previousRow);
        RunPiece(drawMode, bus, previousColumn, previousRow, start, end);
        open = false;
      }
    } else if (open) {
      if (logical::IsLogicalCellTerminal(c, r) && TerminalWithSymbol(c, r)) {
        const double end[2] = {p[0] - along[0], p[1] - along[1]};
        RunPiece(drawMode, StyleLink(c, r), c, r, start, end);
        start[0] = p[0] + along[0], start[1] = p[1] + along[1];
      }
    } else {
      open = true;
      start[0] = p[0], start[1] = p[1];
      if (TerminalWithSymbol(c, r)) start[0] += along[0], start[1] += along[1];
    }
    previousColumn = c, previousRow = r;
  }
}

void BusWireModeSet(int32_t which, int32_t on) {
  BusWireCommandState& s = State();
  if (which == 0) {
    s.rowKept = on ? 1 : 0;
    if (!on && !s.columnKept) s.columnKept = 1;
  } else {
    s.columnKept = on ? 1 : 0;
    if (!s.rowKept) s.rowKept = on ? 0 : 1;
  }
  BusWireModeBits();
}

int32_t BusWireModeBits() {
  BusWireCommandState& s = State();
  s.optionBits = (s.rowKept ? kOptionRowKept : 0) | (s.columnKept ? kOptionColumnKept : 0);
  return s.optionBits;
}

void BusWireModesLoadSave(int32_t load) {
  BusWireCommandState& s = State();
  const char* file = SettingsFilePath();
  if (!file || !*file) return;
  if (load) {
    char text[8] = {};
    GetPrivateProfileStringA(kModeSection, "Vertical", "", text, sizeof text, file);
    if (text[0] == '+' || text[0] == '-') s.rowKept = text[0] == '+';
    GetPrivateProfileStringA(kModeSection, "Horizontal", "", text, sizeof text, file);
    if (text[0] == '+' || text[0] == '-') s.columnKept = text[0] == '+';
    if (!s.rowKept && !s.columnKept) s.rowKept = 1;
    s.readRowKept = s.rowKept, s.readColumnKept = s.columnKept;
    return;
  }
  if (s.rowKept != s.readRowKept) WritePrivateProfileStringA(kModeSection, "Vertical", s.rowKept ? "+" : "-", file);
  if (s.columnKept != s.readColumnKept)
    WritePrivateProfileStringA(kModeSection, "Horizontal", s.columnKept ? "+" : "-", file);
  s.readRowKept = s.rowKept, s.readColumnKept = s.columnKept;
}

}  // namespace raster
