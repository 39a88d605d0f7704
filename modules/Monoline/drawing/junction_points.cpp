// Junction points of the single-line diagram.
#include "drawing/monoline_junction_points.h"

#include <cstring>

#include "base_state.h"
#include "drawing/bus_bars.h"
#include "command_sequencer.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "elements/iec_layers.h"
#include "grafik_record.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kJunctionPrompt = 596;
constexpr int32_t kDoneMessage = 114;

// The user's symbol attributes as the command found them, given back when it ends.
SymbolAttrib g_saved{};

// The connecting-line junction set of the settings record takes the attributes used.
void JunctionSetRemember(const SymbolAttrib& attrib) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  uint8_t* set = reinterpret_cast<uint8_t*>(&settings) + kConnectingJunctionSet;
  if (std::memcmp(set, &attrib, sizeof attrib) == 0) return;
  std::memcpy(set, &attrib, sizeof attrib);
  settings.changed = 1;
}

bool SymbolAttribGiven(const SymbolAttrib& attrib) { return attrib.sizeX > 0 && attrib.sizeY > 0; }

SymbolAttrib JunctionSetKept() {
  SymbolAttrib kept{};
  std::memcpy(&kept, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kConnectingJunctionSet,
              sizeof kept);
  return kept;
}

// The point input of the command, started again after each point: the attributes saved at
// the command's start stay the user's, to come back when the command ends.
void JunctionPointRestart() {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const SymbolAttrib start = JunctionSymbolStart(state->SymbolAttribSetting, JunctionSetKept());
  state->SymbolAttribSetting = JunctionSymbolClamped(start);
  PressedToolBar(kJunctionCommand);
  ProcessClear();
  ProcessItem(Point, rubber_no, kJunctionPrompt, ModuleResourceInstance(), 0);
  ProcessItem(JunctionPointStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The IEC case: the last junction's kind (0 connecting line, 1 bus bar) and the model of
// the page it was built for.
int32_t g_lastKind = 0;
SingleLineConnectionModel g_model;
int32_t g_modelPage = -1;

size_t SetOffset(int32_t kind) { return kind == 1 ? kBusBarJunctionSet : kConnectingJunctionSet; }

SymbolAttrib SetOf(int32_t kind) {
  SymbolAttrib set{};
  std::memcpy(&set, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + SetOffset(kind), sizeof set);
  return set;
}

void SetStore(int32_t kind, const SymbolAttrib& attrib) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  uint8_t* set = reinterpret_cast<uint8_t*>(&settings) + SetOffset(kind);
  if (std::memcmp(set, &attrib, sizeof attrib) == 0) return;
  std::memcpy(set, &attrib, sizeof attrib);
  settings.changed = 1;
}

bool IecCase() { return IecElementRules(SingleLineElementKind::kBusBarJunction); }

void ModelBuild() {
  g_model = SingleLineConnectionModelBuild();
  g_modelPage = CurrentFieldState().pageNumber;
}

// The kind of the junction at the point in the IEC case, its set in the work area and
// its layer written; a point on neither a bus bar nor a line beeps and counts as a line
// junction.
void IecJunctionPrepare(BaseState* state, const double* point) {
  if (g_modelPage != CurrentFieldState().pageNumber) ModelBuild();
  int32_t kind = JunctionKindAt(g_model, point[0], point[1]);
  if (kind < 0) {
    MessageBeep(MB_OK);
    kind = 0;
  }
  // What the user changed for the junctions of the last kind stays with that kind.
  SetStore(g_lastKind, state->SymbolAttribSetting);
  g_lastKind = kind;
  state->SymbolAttribSetting = JunctionSymbolClamped(JunctionSymbolStart(SetOf(kind), SetOf(kind)));
  SetWriteLayer(SingleLineElementWriteLayer(kind == 1 ? SingleLineElementKind::kBusBarJunction
                                                      : SingleLineElementKind::kLineJunction));
}

}  // namespace

SingleLineConnectionModel SingleLineConnectionModelBuild() {
  SingleLineConnectionModel model;
  const int32_t lineLayer = SingleLineElementWriteLayer(SingleLineElementKind::kConnectingLine);
  const bool lineLayerNamed = IecElementRules(SingleLineElementKind::kConnectingLine);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(REC_POLYLINE);
    const int32_t type = GetGrafikType();
    const bool busBar = type >= kBusBarTypeFirst && type <= kBusBarTypeLast;
    if (!busBar && !(lineLayerNamed && get_record_layer() == lineLayer)) continue;
    LineAttrib attrib{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &count, points.data());
    std::vector<std::pair<double, double>> line;
    for (int32_t i = 0; i < count && i < MAX_WORK_POINTS; ++i) line.emplace_back(points[2 * i], points[2 * i + 1]);
    (busBar ? model.busBars : model.lines).push_back(std::move(line));
  }
  return model;
}

int32_t JunctionKindAt(const SingleLineConnectionModel& model, double x, double y) {
  auto onAny = [x, y](const std::vector<std::vector<std::pair<double, double>>>& polylines) {
    for (const auto& line : polylines)
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        GeoPoint foot{};
        if (PointNearSegment({line[i].first, line[i].second}, {line[i + 1].first, line[i + 1].second}, {x, y}, foot,
                             0.01))
          return true;
      }
    return false;
  };
  if (onAny(model.busBars)) return 1;
  if (onAny(model.lines)) return 0;
  return -1;
}

SymbolAttrib JunctionSymbolStart(const SymbolAttrib& work, const SymbolAttrib& kept) {
  if (SymbolAttribGiven(work)) return work;
  if (SymbolAttribGiven(kept)) return kept;
  // Kind 0, number 14 (the filled circle), pen 0, colour 7, width 0, size 1 by 1.
  return SymbolAttrib{0, 14, 0, 7, 0, 1.0, 1.0};
}

SymbolAttrib JunctionSymbolClamped(const SymbolAttrib& attrib) {
  SymbolAttrib a = attrib;
  if (a.number < 1 || a.number > 36) a.number = 1;
  if (a.kind < 0 || a.kind > 5) a.kind = 0;
  return a;
}

void JunctionPointCommand() {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  g_saved = state->SymbolAttribSetting;
  if (IecCase()) {
    ModelBuild();
    state->SymbolAttribSetting = JunctionSymbolStart(SetOf(g_lastKind), SetOf(g_lastKind));
  }
  JunctionPointRestart();
}

int32_t JunctionPointStep() {
  BaseState* state = ModuleBaseState();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (!state) return 0;
  if (status != 1) {
    state->SymbolAttribSetting = g_saved;
    MessageLine(kDoneMessage, ModuleResourceInstance());
    EnabledToolBarAll();
    return 0;
  }
  const int32_t keptLayer = GetWriteLayer();
  if (IecCase())
    IecJunctionPrepare(state, history);
  else
    JunctionSetRemember(state->SymbolAttribSetting);
  const SymbolAttrib attrib = state->SymbolAttribSetting;
  const double angle = 0;
  SetSymbol(&attrib, history, &angle);
  SetWriteLayer(IecCase() ? GetWriteLayer() : keptLayer);
  set_draw_maszk(1);
  CommandTypeChange();
  record_write(REC_SYMBOL);
  SymDraw(3);
  SetWriteLayer(keptLayer);
  JunctionPointRestart();
  return 0;
}
