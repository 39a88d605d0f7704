// The drawn wire commands and the services that keep drawn wires in step.
#include "wirecommands/drawn_wire_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "grafik_record.h"
#include "highlight.h"
#include "message_box.h"
#include "record_render.h"
#include "identify.h"
#include "line_draw.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "logical/wire_lines.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/drawn_wires.h"
#include "raster/wires/raster_pieces.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_symbols.h"
#include "raster/wires/raster_trace.h"
#include "wirecommands/wire_connection.h"
#include "wirecommands/wire_type_dialogs.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStartPrompt = 597, kNextPrompt = 598, kConvertPrompt = 611;
constexpr int32_t kCornerPrompt = 369, kSecondCornerPrompt = 400;
constexpr int32_t kDoneMessage = 114;
constexpr uint8_t kStatusPoint = 1, kStatusFinish = 2, kStatusFinishAgain = 105;
constexpr uint8_t kStatusBack = 101, kStatusRightButton = 200, kStatusRestart = 106;
constexpr int32_t kAccepted = 1, kOnWire = 2, kOnElement = 3, kFree = 4;
constexpr char kLayerSection[] = "LogicalPlan";
constexpr char kLayerKey[] = "WireLayer";
constexpr size_t kTerminalSide = 6237;

struct CommandState {
  int32_t askType = 0;
  int32_t startColumn = 0, startRow = 0, endColumn = 0, endRow = 0;
  char savedLayerName[33] = {};
  int32_t settingsRead = 0;
  double corner[2] = {};
};
CommandState& Command() {
  static CommandState state;
  return state;
}

raster::DrawnWireState& Wires() { return raster::DrawnWires(); }

void Refresh() { RajzFrissitVirtKeprol(); }

LayerTable* Layers() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
}

int32_t CurrentLayer() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->ActiveLayer : 1;
}

bool LayerUsed(const LayerTable& layers, int32_t layer) {
  return layer >= 1 && layer <= LAYER_COUNT && (layers.States[layer - 1] != 0 || layers.Names[layer - 1][0]);
}

// The line attribute of a wire type slot.
LineAttrib TypeLine(int32_t type) {
  LineAttrib line = Wires().line;
  const FieldRecordStore& store = FieldRecords();
  for (int32_t i = 0; i < store.wireTypes.count && i < kWireTypesMaximum; ++i) {
    if (i != type || store.wireTypes.entry[i].number == 0) continue;
    std::memcpy(&line, store.wireTypes.entry[i].lineAttribute, sizeof line);
  }
  return line;
}

void PointAppend(double x, double y) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  if (line.count >= raster::kWorkLinePoints) return;
  line.x[line.count] = x;
  line.y[line.count] = y;
  ++line.count;
}

void SetRedrawHook(HostIntHook hook) {
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = hook;
}

void TypedWireFinish() {
  CommandState& c = Command();
  raster::DrawnWireCommit(c.startColumn, c.startRow, c.endColumn, c.endRow);
  WireEndTerminalsPlace(c.startColumn, c.startRow, c.endColumn, c.endRow);
  WirePageConnectorPlace(c.endColumn, c.endRow);
  DrawnWireRestart();
}

void GoOn() {
  ProcessClear();
  ProcessItem(Point, LineRubber, kNextPrompt, ModuleResourceInstance(), 0);
  ProcessItem(DrawnWireStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kDrawnWireCommand);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = kDrawnWireCommand;
  SetRedrawHook(DrawnWirePreview);
  CommandProcessing();
}

// A bend or a further point: refused within 0.05 of the last one; the 64th point
// finishes the wire.
void PointAdd(double x, double y) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  if (line.count > 0 && std::fabs(x - line.x[line.count - 1]) < 0.05 &&
      std::fabs(y - line.y[line.count - 1]) < 0.05) {
    MessageBeep(0);
    return GoOn();
  }
  Refresh();
  if (line.count + 1 >= raster::kWorkLinePoints) {
    MessageBeep(0);
    return TypedWireFinish();
  }
  PointAppend(x, y);
  DrawnWirePreview(1);
  GoOn();
}

void FirstPoint(double x, double y) {
  CommandState& c = Command();
  PointToGridCell(x, y, &c.startColumn, &c.startRow);
  double cx = 0, cy = 0;
  GridCellToPoint(c.startColumn, c.startRow, &cx, &cy);
  const int32_t kind = logical::LogicalCellOccupancy(c.startColumn, c.startRow, 1);
  if (kind == kOnElement || kind == kFree) {
    ModuleErrorBox(kind == kOnElement ? kWireOnElement : kWireStartFree);
    return DrawnWireRestart();
  }
  if (kind == kOnWire && WireEndTerminalChoose(c.startColumn, c.startRow, &WireCommand().startTerminal) != 0) {
    EnabledToolBarAll();
    return;
  }
  PointAdd(cx, cy);
}

void LaterPoint(double x, double y) {
  CommandState& c = Command();
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  PointToGridCell(x, y, &c.endColumn, &c.endRow);
  if (raster::IsOffRasterPoint(0.5, x, y, c.endColumn, c.endRow)) return PointAdd(x, y);
  double cx = 0, cy = 0;
  GridCellToPoint(c.endColumn, c.endRow, &cx, &cy);
  if (std::fabs(cx - line.x[line.count - 1]) < 0.01 && std::fabs(cy - line.y[line.count - 1]) < 0.01) {
    if (!IsFreeWireEnd(c.endColumn, c.endRow)) {
      ModuleErrorBox(kWireNoFreeEnd);
      return GoOn();
    }
    WireCommand().freeEnd = 1;
    Refresh();
    return TypedWireFinish();
  }
  switch (logical::LogicalCellOccupancy(c.endColumn, c.endRow, 1)) {
    case kAccepted:
      PointAppend(cx, cy);
      Refresh();
      return TypedWireFinish();
    case kOnElement: ModuleErrorBox(kWireOnElement); return GoOn();
    case kFree: return PointAdd(cx, cy);
    default: break;
  }
  PointAppend(cx, cy);
  DrawnWirePreview(1);
  if (WireEndTerminalChoose(c.endColumn, c.endRow, &WireCommand().endTerminal) != 0) {
    Refresh();
    EnabledToolBarAll();
    return;
  }
  Refresh();
  TypedWireFinish();
}

void StepBack() {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  Refresh();
  if (line.count <= 1) return DrawnWireRestart();
  --line.count;
  DrawnWirePreview(1);
  GoOn();
}

// Chooses the type (and layer): 0 cancelled, -1 the command ends, 1 chosen.
int32_t TypeAsk(int32_t helpTopic) {
  LoadWireLayerSettings();
  WireLayerResolve(1);
  const int32_t result = WireTypeSelect(ModuleMainWindow(), helpTopic, 1, 0);
  if (result > 0) {
    WireLayerResolve(0);
    SaveWireLayerSettings();
  }
  return result;
}

void ConvertRestart() { WireConvertStart(Command().askType); }

// One drawn wire of the walk read back into the work area and the work polyline.
void LineRead(const logical::WireLine& line) {
  set_record_adress(line.address);
  record_data_read(REC_POLYLINE);
  raster::DrawnWireReadPoints();
}

void LineErase(const logical::WireLine& line, bool newStep) {
  LineRead(line);
  set_draw_maszk(0);
  LineDraw(3);
  set_draw_maszk(1);
  if (newStep) CommandTypeChange();
  set_record_sign(0, line.address);
  set_command_arrow();
}

void LineRewrite(const logical::WireLine& line, bool newStep) {
  LineErase(line, newStep);
  raster::DrawnWireRecordWrite(line.layer, line.graphicType - raster::kDrawnWireBaseType, 1);
}

bool EndAt(const std::vector<double>& points, bool last, double x, double y, double reach) {
  const size_t n = points.size();
  if (n < 4) return false;
  const double px = last ? points[n - 2] : points[0], py = last ? points[n - 1] : points[1];
  return std::hypot(px - x, py - y) <= reach;
}

double Reach() { return 1.25 * raster::DrawnWireStepLength(); }

bool PointAtCell(double x, double y, int32_t column, int32_t row) {
  return !raster::IsOffRasterPoint(0.5, x, y, column, row);
}

// The piece at an end of a line runs vertically (1) or horizontally (2), else 0.
int32_t EndDirection(const std::vector<double>& p, bool last) {
  const size_t n = p.size();
  if (n < 4) return 0;
  const double dx = last ? p[n - 2] - p[n - 4] : p[2] - p[0];
  const double dy = last ? p[n - 1] - p[n - 3] : p[3] - p[1];
  if (std::fabs(dx) < 1e-6 && std::fabs(dy) > 1e-6) return 1;
  if (std::fabs(dy) < 1e-6 && std::fabs(dx) > 1e-6) return 2;
  return 0;
}

// The work polyline made of A's points leading to P followed by B's points leading
// away from P (P not repeated).
void JoinPoints(const std::vector<double>& a, bool aFirstAtP, const std::vector<double>& b, bool bFirstAtP) {
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 0;
  const size_t na = a.size() / 2, nb = b.size() / 2;
  for (size_t i = 0; i < na; ++i) {
    const size_t k = aFirstAtP ? na - 1 - i : i;
    PointAppend(a[2 * k], a[2 * k + 1]);
  }
  for (size_t i = 1; i < nb; ++i) {
    const size_t k = bFirstAtP ? i : nb - 1 - i;
    PointAppend(b[2 * k], b[2 * k + 1]);
  }
}

}  // namespace

void WireLayerProjectFile(char* out, int size) {
  const FieldProjectState& project = FieldProject();
  if (!project.projectFolder[0] || !project.projectName[0]) {
    if (size > 0) out[0] = 0;
    return;
  }
  const std::string path = std::string(project.projectFolder) + project.projectName + ".All\\UserSettings.ini";
  std::snprintf(out, static_cast<size_t>(size), "%s", path.c_str());
}

void LoadWireLayerSettings() {
  CommandState& c = Command();
  if (c.settingsRead) return;
  c.settingsRead = 1;
  raster::DrawnWireState& w = Wires();
  char saved[33] = {};
  SettingTextRead(kLayerSection, kLayerKey, w.wireLayerName, saved, sizeof w.wireLayerName);
  char project[260] = {};
  WireLayerProjectFile(project, sizeof project);
  if (project[0]) {
    char text[33] = {};
    GetPrivateProfileStringA(kLayerSection, kLayerKey, "", text, sizeof text, project);
    if (text[0]) std::memcpy(w.wireLayerName, text, sizeof text);
  }
  w.wireLayerName[32] = 0;
  std::memcpy(c.savedLayerName, w.wireLayerName, sizeof c.savedLayerName);
}

void SaveWireLayerSettings() {
  CommandState& c = Command();
  raster::DrawnWireState& w = Wires();
  if (std::strncmp(c.savedLayerName, w.wireLayerName, 32) == 0) return;
  char saved[33] = {};
  std::memcpy(saved, c.savedLayerName, sizeof saved);
  SettingTextWrite(kLayerSection, kLayerKey, saved, w.wireLayerName);
  char project[260] = {};
  WireLayerProjectFile(project, sizeof project);
  if (project[0]) WritePrivateProfileStringA(kLayerSection, kLayerKey, w.wireLayerName, project);
  std::memcpy(c.savedLayerName, w.wireLayerName, sizeof c.savedLayerName);
}

void WireLayerResolve(int32_t fromName) {
  raster::DrawnWireState& w = Wires();
  const LayerTable* layers = Layers();
  if (!layers) return;
  if (!fromName && LayerUsed(*layers, w.wireLayer)) {
    std::memcpy(w.wireLayerName, layers->Names[w.wireLayer - 1], LAYER_NAME_SIZE);
    w.wireLayerName[32] = 0;
    return;
  }
  if (w.wireLayerName[0]) {
    for (int32_t layer = 1; layer <= LAYER_COUNT; ++layer)
      if (LayerUsed(*layers, layer) && std::strncmp(layers->Names[layer - 1], w.wireLayerName, LAYER_NAME_SIZE) == 0) {
        w.wireLayer = layer;
        return;
      }
    return;
  }
  if (!LayerUsed(*layers, w.wireLayer)) w.wireLayer = CurrentLayer();
}

void WireTypeListCommand() {
  PressedToolBar(10550);
  WireTypeListDlg(ModuleMainWindow());
  EnabledToolBarAll();
}

void DrawnWireStart() {
  PressedToolBar(kDrawnWireCommand);
  LoadWireLayerSettings();
  WireLayerResolve(1);
  if (WireTypeSelect(ModuleMainWindow(), 109, 1, 0) <= 0) {
    EnabledToolBarAll();
    return;
  }
  WireLayerResolve(0);
  SaveWireLayerSettings();
  ProcessClear();
  if (Wires().currentType == 0) return WireConnectionStart();
  DrawnWireRestart();
}

void DrawnWireRestart() {
  raster::RasterWorkLine().count = 0;
  WireCommandState& s = WireCommand();
  s.startTerminal = WireTerminalChoice{};
  s.endTerminal = WireTerminalChoice{};
  s.freeEnd = 0;
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kStartPrompt, ModuleResourceInstance(), 0, 1);
  ProcessItem(DrawnWireStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kDrawnWireCommand);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuId = kDrawnWireCommand;
  Wires().line = TypeLine(Wires().currentType);
  CommandProcessing();
}

int32_t DrawnWireStep(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  SetRedrawHook(nullptr);
  if (status == kStatusPoint) {
    PressedToolBar(kDrawnWireCommand);
    if (raster::RasterWorkLine().count == 0) FirstPoint(history[0], history[1]);
    else LaterPoint(history[0], history[1]);
    return 0;
  }
  // A finish counts only while the floating menu offers it; otherwise the status ends
  // the command as any other would, and nothing is written.
  if ((status == kStatusFinish || status == kStatusFinishAgain) && WireFinishOffered()) {
    WireCommand().freeEnd = 1;
    Refresh();
    if (raster::RasterWorkLine().count >= 2) {
      CommandState& c = Command();
      raster::DrawnWireCommit(c.startColumn, c.startRow, c.endColumn, c.endRow);
      WireEndTerminalsPlace(c.startColumn, c.startRow, c.endColumn, c.endRow);
      WirePageConnectorPlace(c.endColumn, c.endRow);
    }
    if (status == kStatusFinishAgain) DrawnWireRestart();
    else EnabledToolBarAll();
    return 0;
  }
  if (status == kStatusBack || status == kStatusRightButton) {
    StepBack();
    return 0;
  }
  Refresh();
  if (status == kStatusRestart) DrawnWireRestart();
  else EnabledToolBarAll();
  return 0;
}

void DrawnWirePreview(int32_t withTerminals) {
  (void)withTerminals;
  const raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  set_draw_maszk(2);
  for (int32_t i = 1; i < line.count; ++i)
    logical::LogicalPageEmitLine(1, Wires().line, line.x[i - 1], line.y[i - 1], line.x[i], line.y[i]);
  set_draw_maszk(1);
}

void WireConvertStart(int32_t askType) {
  Command().askType = askType;
  ProcessClear();
  PressedToolBar(kWireConvertCommand);
  ProcessItem(Point, nullptr, kConvertPrompt, ModuleResourceInstance(), 11);
  ProcessItem(WireConvertStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

int32_t WireConvertStep(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != kStatusPoint) {
    EnabledToolBarAll();
    return 0;
  }
  if (SearchExistItem(REC_POLYLINE)) {
    if (DrawnWireChangeOne() == 0) ConvertRestart();
    else EnabledToolBarAll();
    return 0;
  }
  CommandState& c = Command();
  int32_t column = 0, row = 0;
  PointToGridCell(history[0], history[1], &column, &row);
  const auto ask = [&](auto highlight) {
    if (!c.askType) return 1;
    SetHighLight();
    highlight();
    SetDrawLight();
    const int32_t result = TypeAsk(109);
    highlight();
    if (result <= 0) return 0;
    c.askType = 0;
    return 1;
  };
  if (logical::LogicalCellOccupancy(column, row, 1) == kOnWire) {
    const int32_t d = raster::RasterNextLink(column, row, raster::kLinkBusWire);
    if (!raster::IsRasterDirection(d)) {
      MessageBeep(0);
      ConvertRestart();
      return 0;
    }
    bool refused = (logical::LogicalWord(2, column, row) & raster::kLinkBusWire) != 0;
    int32_t endColumn = column, endRow = row;
    const int32_t last = refused ? 0 : raster::RasterFollowLine(&endColumn, &endRow, d);
    int32_t markColumn = 0, markRow = 0;
    if (!refused && FindCableMarkAlongWire(endColumn, endRow, -last, &markColumn, &markRow) == 2) refused = true;
    if (!refused) {
      // Drawing the wire fills the trace point list: highlighted while the type is asked,
      // else once.
      const auto draw = [&] { raster::RasterLineToDrawing(3, 0, endColumn, endRow, -last); };
      if (!c.askType) draw();
      else if (!ask(draw)) {
        EnabledToolBarAll();
        return 0;
      }
      if (Wires().currentType == 0) {
        ConvertRestart();
        return 0;
      }
      const raster::RasterTracePointList trace = raster::RasterTracePoints();
      if (trace.count >= 2) {
        int32_t fc = 0, fr = 0, lc = 0, lr = 0;
        PointToGridCell(trace.x[0], trace.y[0], &fc, &fr);
        PointToGridCell(trace.x[trace.count - 1], trace.y[trace.count - 1], &lc, &lr);
        TerminalSideMark(fc, fr);
        TerminalSideMark(lc, lr);
        raster::RasterCellSymbolDraw(fc, fr, 4);
        raster::RasterCellSymbolDraw(lc, lr, 5);
      }
      set_draw_maszk(0);
      const int32_t keep = raster::RasterPotentialDeleteOff();
      raster::RasterPotentialDeleteOff() = 1;
      raster::RasterLineToDrawing(3, 2, endColumn, endRow, -last);
      raster::RasterPotentialDeleteOff() = keep;
      set_draw_maszk(1);
      WireCommand().startTerminal = WireTerminalChoice{};
      WireCommand().endTerminal = WireTerminalChoice{};
      Wires().line = TypeLine(Wires().currentType);
      raster::RasterWorkPolyline& line = raster::RasterWorkLine();
      line.count = trace.count < raster::kWorkLinePoints ? trace.count : raster::kWorkLinePoints;
      for (int32_t i = 0; i < line.count; ++i) line.x[i] = trace.x[i], line.y[i] = trace.y[i];
      raster::DrawnWireCommit(0, 0, 0, 0);
      ConvertRestart();
      return 0;
    }
  } else if (logical::LogicalCellOccupancy(column, row, 0) == kAccepted) {
    const int32_t d = raster::RasterFirstLink(column, row);
    int32_t nc = column, nr = row;
    raster::RasterStep(&nc, &nr, d);
    const int32_t style = logical::LogicalCellLinkStyle(column, row, d);
    if (raster::IsRasterDirection(d) && (logical::LogicalWord(1, nc, nr) & raster::kCellConnectionPoint) && style == 0) {
      raster::RasterWorkPolyline& line = raster::RasterWorkLine();
      line.count = 0;
      double x = 0, y = 0;
      GridCellToPoint(column, row, &x, &y);
      PointAppend(x, y);
      GridCellToPoint(nc, nr, &x, &y);
      PointAppend(x, y);
      if (!ask([] { raster::RasterSegmentDispatch(3, 1, 0, 0, 0, 0); })) {
        EnabledToolBarAll();
        return 0;
      }
      set_draw_maszk(0);
      raster::RasterSegmentDispatch(3, 1, 1, style, 0, 0);
      set_draw_maszk(1);
      WireCommand().startTerminal = WireTerminalChoice{};
      WireCommand().endTerminal = WireTerminalChoice{};
      Wires().line = TypeLine(Wires().currentType);
      line.count = 2;
      raster::DrawnWireCommit(0, 0, 0, 0);
      ConvertRestart();
      return 0;
    }
  }
  if (ModuleQuestionBox(kNoWireToConvert, MB_OKCANCEL) == IDCANCEL) {
    EnabledToolBarAll();
    return 0;
  }
  ConvertRestart();
  return 0;
}

int32_t DrawnWireChangeOne() {
  SetHighLight();
  LineDraw(3);
  SetDrawLight();
  const int32_t graphic = GetGrafikType();
  const int32_t address = get_record_adress(1002);
  const int32_t layer = get_record_layer();
  if (!raster::IsDrawnWireType(graphic)) {
    LineDraw(3);
    return ModuleQuestionBox(kNoWireToConvert, MB_OKCANCEL) == IDCANCEL ? 1 : 0;
  }
  raster::DrawnWireState& w = Wires();
  const int32_t keptType = w.currentType;
  w.wireLayer = layer;
  w.currentType = graphic - raster::kDrawnWireBaseType;
  const int32_t result = WireTypeSelect(ModuleMainWindow(), 110, 0, 0);
  set_record_adress(address);
  record_data_read(REC_POLYLINE);
  if (result > 0) {
    const logical::WireLine line{address, layer, graphic, {}};
    LineErase(line, true);
    raster::DrawnWireRecordWrite(w.wireLayer, w.currentType, 1);
  } else {
    LineDraw(3);
  }
  w.currentType = keptType;
  return result < 0 ? 1 : 0;
}

void DrawnWireAreaStart() {
  ProcessClear();
  PressedToolBar(kDrawnWireAreaCommand);
  ProcessItem(Point, nullptr, kCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, DrawnWireAreaRubber, kSecondCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(DrawnWireAreaStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void DrawnWireAreaRubber(int32_t flags) {
  if (!(flags & (2 | 4))) {
    GumiModHiba("030.017");
    return;
  }
  if (flags & 4) LineDraw(1);
  if (!(flags & 2)) return;
  rubber_no(flags);
  double history[8] = {};
  GetPoint(history);
  double first[2] = {history[0], history[1]};
  double cursor[2] = {};
  GetRubPoint(cursor);
  raster::SnapToLogicalRaster(&first[0], &first[1]);
  raster::SnapToLogicalRaster(&cursor[0], &cursor[1]);
  const double points[10] = {first[0], first[1], cursor[0], first[1], cursor[0],
                             cursor[1], first[0], cursor[1], first[0], first[1]};
  const LineAttrib none{};
  SetLine(&none, 5, points);
  LineDraw(1);
}

int32_t DrawnWiresInRect(double* rectangle, int32_t* layer, int32_t* type, int32_t apply) {
  int32_t found = 0;
  *layer = -1;
  *type = -1;
  bool stepped = false;
  for (const logical::WireLine& line : logical::WireLines()) {
    set_record_adress(line.address);
    record_data_read(REC_POLYLINE);
    if (raster::PolylineLeavesRect(rectangle)) continue;
    ++found;
    const int32_t t = line.graphicType - raster::kDrawnWireBaseType;
    *layer = *layer < 0 || *layer == line.layer ? line.layer : 254;
    *type = *type == -1 || *type == t ? t : -2;
    if (!apply) {
      LineDraw(3);
      continue;
    }
    raster::DrawnWireReadPoints();
    LineErase(line, !stepped);
    stepped = true;
    raster::DrawnWireRecordWrite(Wires().wireLayer, Wires().currentType, 1);
  }
  return found;
}

int32_t DrawnWireAreaStep(void) {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != kStatusPoint) {
    EnabledToolBarAll();
    return 0;
  }
  double rectangle[4] = {history[0], history[1], history[2], history[3]};
  raster::SnapToLogicalRaster(&rectangle[0], &rectangle[1]);
  raster::SnapToLogicalRaster(&rectangle[2], &rectangle[3]);
  int32_t layer = 0, type = 0;
  SetHighLight();
  const int32_t found = DrawnWiresInRect(rectangle, &layer, &type, 0);
  SetDrawLight();
  if (found == 0) {
    MessageBeep(0);
    DrawnWireAreaStart();
    return 0;
  }
  raster::DrawnWireState& w = Wires();
  const int32_t keptType = w.currentType;
  WireLayerResolve(1);
  if (layer >= 1 && layer <= 253) w.wireLayer = layer;
  if (type >= 1) w.currentType = type;
  const int32_t result = WireTypeSelect(ModuleMainWindow(), 111, 0, 0);
  if (result > 0) DrawnWiresInRect(rectangle, &layer, &type, 1);
  else DrawnWiresInRect(rectangle, &layer, &type, 0);
  w.currentType = keptType;
  if (result < 0) EnabledToolBarAll();
  else DrawnWireAreaStart();
  return 0;
}

void TerminalSideMark(int32_t column, int32_t row) {
  if (!logical::IsLogicalCellTerminal(column, row)) return;
  int32_t* content = logical::LogicalWordRef(3, column, row);
  if (!content || (*content & (7 << 25))) return;
  const bool vertical = *content & (1 << 24);
  if (logical::LogicalCellWireContinues(vertical ? 1 : 0, column, row) != 2) return;
  if (vertical) {
    *content |= (1 << 25) | (1 << 26);
  } else {
    const uint8_t* settings = ModuleSettingsRecord();
    const uint8_t side = settings ? settings[kTerminalSide] : 0;
    const bool lower = side == 1 || (side != 2 && row >= 24);
    *content |= (1 << 25) | (lower ? 1 << 27 : 1 << 26);
  }
  logical::LogicalPageMarkChanged();
}

int32_t DrawnWireEndsAtCount(int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  int32_t count = 0;
  for (const logical::WireLine& line : logical::WireLines())
    count += EndAt(line.points, false, x, y, Reach()) || EndAt(line.points, true, x, y, Reach());
  return count;
}

void DrawnWiresRelayInArea(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow) {
  bool stepped = false;
  for (const logical::WireLine& line : logical::WireLines()) {
    bool touches = false;
    for (int32_t r = std::min(firstRow, lastRow); r <= std::max(firstRow, lastRow) && !touches; ++r)
      for (int32_t c = std::min(firstColumn, lastColumn); c <= std::max(firstColumn, lastColumn) && !touches; ++c) {
        double x = 0, y = 0;
        GridCellToPoint(c, r, &x, &y);
        for (size_t i = 2; i + 1 < line.points.size() && !touches; i += 2) {
          const double ax = line.points[i - 2], ay = line.points[i - 1], bx = line.points[i], by = line.points[i + 1];
          const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
          double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
          t = t < 0 ? 0 : t > 1 ? 1 : t;
          touches = std::hypot(ax + t * dx - x, ay + t * dy - y) <= 0.1;
        }
      }
    if (!touches) continue;
    LineRewrite(line, !stepped);
    stepped = true;
  }
}

void DrawnWireRelayAt(int32_t column, int32_t row) { DrawnWiresRelayInArea(column, row, column, row); }

void DrawnWiresRelayBetween(double x1, double y1, double x2, double y2) {
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  PointToGridCell(x1, y1, &c1, &r1);
  PointToGridCell(x2, y2, &c2, &r2);
  DrawnWiresRelayInArea(c1, r1, c2, r2);
}

void DrawnWireDeleteBetween(int32_t column1, int32_t row1, int32_t column2, int32_t row2) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GridCellToPoint(column1, row1, &x1, &y1);
  GridCellToPoint(column2, row2, &x2, &y2);
  bool stepped = false;
  for (const logical::WireLine& line : logical::WireLines()) {
    const bool atFirst = EndAt(line.points, false, x1, y1, Reach()) || EndAt(line.points, true, x1, y1, Reach());
    const bool atSecond = EndAt(line.points, false, x2, y2, Reach()) || EndAt(line.points, true, x2, y2, Reach());
    if (!atFirst || !atSecond) continue;
    LineErase(line, !stepped);
    stepped = true;
  }
}

void DrawnWireEndsMove(int32_t firstColumn, int32_t lastColumn, int32_t topRow, int32_t bottomRow, double dx,
                       double dy) {
  for (const logical::WireLine& line : logical::WireLines()) {
    const size_t n = line.points.size();
    if (n < 4) continue;
    std::vector<double> points = line.points;
    bool moved = false;
    for (int32_t r = topRow; r <= bottomRow; ++r)
      for (int32_t c = firstColumn; c <= lastColumn; ++c) {
        if (PointAtCell(line.points[0], line.points[1], c, r)) points[0] += dx, points[1] += dy, moved = true;
        if (PointAtCell(line.points[n - 2], line.points[n - 1], c, r))
          points[n - 2] += dx, points[n - 1] += dy, moved = true;
      }
    if (!moved) continue;
    LineErase(line, true);
    raster::RasterWorkPolyline& work = raster::RasterWorkLine();
    work.count = 0;
    for (size_t i = 0; i + 1 < n; i += 2) PointAppend(points[i], points[i + 1]);
    raster::DrawnWireRecordWrite(line.layer, line.graphicType - raster::kDrawnWireBaseType, 1);
  }
  set_draw_maszk(0);
  set_draw_maszk(1);
}

void DrawnWireJoin(int32_t c1, int32_t c2, int32_t r1, int32_t r2, int32_t direction) {
  double p1[2] = {}, p2[2] = {};
  GridCellToPoint(c1, r1, &p1[0], &p1[1]);
  GridCellToPoint(c2, r2, &p2[0], &p2[1]);
  const int32_t other = direction == 1 ? 2 : 1;
  struct End {
    const logical::WireLine* line = nullptr;
    bool first = false;
    bool crowded = false;
  };
  const std::vector<logical::WireLine> lines = logical::WireLines();
  const auto scan = [&](const double* p) {
    End end;
    for (const logical::WireLine& line : lines) {
      for (bool last : {false, true}) {
        if (!EndAt(line.points, last, p[0], p[1], Reach())) continue;
        const int32_t d = EndDirection(line.points, last);
        if (d == direction) {
          if (end.line) end.crowded = true;
          else end.line = &line, end.first = !last;
        } else if (d == other && !last) {
          end.crowded = true;
        } else if (d == other) {
          if (!end.line) end.line = &line, end.first = false;
          else end.crowded = true;
        }
      }
    }
    return end;
  };
  const End a = scan(p1), b = scan(p2);
  if (a.line && b.line && a.line != b.line) {
    LineErase(*a.line, true);
    LineErase(*b.line, true);
    JoinPoints(a.line->points, a.first, b.line->points, b.first);
    raster::DrawnWireRecordWrite(b.line->layer, b.line->graphicType - raster::kDrawnWireBaseType, 1);
  }
  set_draw_maszk(0);
  if (a.crowded || (a.line && !b.line)) logical::DeleteWireLinesEndingAtCell(3, 1, c1, r1);
  if (b.crowded || (b.line && !a.line)) logical::DeleteWireLinesEndingAtCell(3, 1, c2, r2);
  set_draw_maszk(1);
}

void DrawnWiresMergeAt(int32_t column, int32_t row) {
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  std::vector<logical::WireLine> ending;
  std::vector<bool> firstAt;
  for (const logical::WireLine& line : logical::WireLines()) {
    if (ending.size() == 2) break;
    if (EndAt(line.points, false, x, y, Reach())) ending.push_back(line), firstAt.push_back(true);
    else if (EndAt(line.points, true, x, y, Reach())) ending.push_back(line), firstAt.push_back(false);
  }
  if (ending.size() != 2) return;
  LineErase(ending[0], true);
  LineErase(ending[1], true);
  JoinPoints(ending[0].points, firstAt[0], ending[1].points, firstAt[1]);
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  // The joint lies at the cell's point itself.
  const size_t na = ending[0].points.size() / 2;
  if (na >= 1 && static_cast<int32_t>(na) <= line.count) line.x[na - 1] = x, line.y[na - 1] = y;
  raster::DrawnWireRecordWrite(ending[1].layer, ending[1].graphicType - raster::kDrawnWireBaseType, 1);
}

