// The page checks: what runs on a loaded page, and the element walk over its drawing.
#include "page_element_checks.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base/analysis_state.h"
#include "check_selection.h"
#include "database_checks.h"
#include "device_symbols.h"
#include "db_elem_group.h"
#include "element_report.h"
#include "frame/frame_utils.h"
#include "grid_checks.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "highlight.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageWireType = 754;
constexpr int32_t kMessageLayer3 = 755;
constexpr int32_t kMessageUnnamedLayer = 756;
constexpr int32_t kMessageNoTarget = 757;
constexpr int32_t kMessageBusBarLayer = 758;
constexpr int32_t kMessageDrawnWireLayer = 759;
constexpr int32_t kMessageDrawingLayer = 760;
constexpr int32_t kMessagePointLabelLayer = 761;
constexpr int32_t kMessageNoPointTextLayer = 762;
constexpr int32_t kMessageNoPageTextLayer = 763;
constexpr int32_t kMessageNoSecondTextLayer = 764;
constexpr int32_t kMessageNoWireLayer = 765;
constexpr int32_t kMessagePointTextLayer = 766;
constexpr int32_t kMessagePageTextLayer = 767;
constexpr int32_t kMessageSecondTextLayer = 768;
constexpr int32_t kMessageWireLayer = 769;
constexpr int32_t kTextMoved = 5524;
constexpr int32_t kCurrentAddress = 1002;
constexpr int32_t kEndAddress = 1001;

enum class ElementClass { kNone, kPointText, kPageText, kWire, kBusBar, kDrawnWire, kDrawing, kPointLabel };

ElementClass ClassOf(int32_t t, int32_t rt) {
  if (t == 20004) return ElementClass::kPointText;
  if (t == 32001) return ElementClass::kPageText;
  if (t >= 800000 && t <= 800127) return ElementClass::kWire;
  if (t >= 28000 && t <= 28064) return rt == REC_POLYLINE ? ElementClass::kBusBar : ElementClass::kNone;
  if (t >= 30000 && t <= 30064) return rt == REC_POLYLINE ? ElementClass::kDrawnWire : ElementClass::kNone;
  if (t == 10000 || t == 10010) return ElementClass::kDrawing;
  if (t >= 20001 && t <= 20003) return ElementClass::kPointLabel;
  return ElementClass::kNone;
}

int32_t NamedHome(int32_t layer) { return CheckLayerNameOf(layer)[0] ? layer : 0; }

bool WireTypeMissing(int32_t t) {
  const int32_t index = t - 800000;
  if (index < 0 || index >= kWireTypesMaximum) return true;
  return FieldRecords().wireTypes.entry[index].number == 0;
}

struct Walk {
  int32_t page = 0;
  double x = 0, y = 0;  // the last located point
};

// The element's reference point, where its kind has one; `wide` adds the kinds the
// layer-3 and unnamed-layer checks locate.
void Locate(Walk& w, int32_t rt, bool wide) {
  if (rt == REC_POLYLINE || rt == REC_FILLED_POLYLINE) {
    LineAttrib a{};
    int32_t count = 0;
    std::vector<double> points(2 * MAX_POLYLINE_POINTS);
    GetLine(&a, &count, points.data());
    if (count > 0) w.x = points[0], w.y = points[1];
    return;
  }
  if (rt == REC_TEXT) {
    TextAttrib a{};
    int32_t count = 0;
    double position[2] = {};
    std::vector<char> characters(4096, 0);
    GetText(&a, &count, position, characters.data());
    w.x = position[0], w.y = position[1];
    return;
  }
  if (!wide) return;
  if (rt == REC_ARC || rt == REC_FILLED_ARC) {
    LineAttrib a{};
    double arc[8] = {};
    GetArc(&a, arc);
    w.x = (arc[0] + arc[2]) / 2, w.y = (arc[1] + arc[3]) / 2;
  } else if (rt == REC_GROUP_START) {
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    w.x = reference[0], w.y = reference[1];
  } else if (rt == REC_POINT_SYMBOL || rt == REC_SYMBOL || rt == REC_PICTURE || rt == REC_ELLIPSE ||
             rt == REC_FILLED_ELLIPSE) {
    double point[8] = {};
    GetPoint(point);
    w.x = point[0], w.y = point[1];
  }
}

void Finding(const Walk& w, int32_t id) {
  int32_t column = 0, row = 0;
  PointToGridCell(w.x, w.y, &column, &row);
  ErrorListAddMessage(id, w.page, column, row);
}

void DrawWhenShown(int32_t rt) {
  if (!ProgressOption(kOptionPagesShown)) return;
  SetHighLight();
  record_wiew(rt);
  SetDrawLight();
}

// The element in the work area written again on layer `target` with its graphic type;
// its old record stays in the buffer as dead, and the walk goes on where it was.
void MoveToLayer(int32_t rt, int32_t address, int32_t target, int32_t graphicType) {
  const int32_t keptLayer = GetWriteLayer();
  set_record_sign(0, address);
  const int32_t at = get_record_adress(kEndAddress);
  SetWriteLayer_KeepGType(target);
  record_write(rt);
  SetRecordElemType(graphicType, at);
  SetWriteLayer_KeepGType(keptLayer);
  set_record_adress(address);
  HibaNaplo(kErrorContinuation, (" --- " + AnalysisText(kTextMoved, "Javítva.")).c_str());
}

struct Verdict {
  int32_t missingHome = 0;  // 762-765
  int32_t wrong = 0;        // 758-761, 766-769
  int32_t target = 0;
};

Verdict LayerVerdict(ElementClass c, int32_t L) {
  const CheckState& s = Checks();
  Verdict v;
  auto home = [&v, L](int32_t layer, int32_t missing, int32_t wrong, int32_t target) {
    if (layer == 0 && missing) {
      v.missingHome = missing;
    } else if (L != layer) {
      v.wrong = wrong;
      v.target = target;
    }
  };
  switch (c) {
    case ElementClass::kPointText: home(s.LT, kMessageNoPointTextLayer, kMessagePointTextLayer, s.LT); break;
    case ElementClass::kWire: home(s.LW, kMessageNoWireLayer, kMessageWireLayer, s.LW); break;
    case ElementClass::kBusBar: home(16, 0, kMessageBusBarLayer, NamedHome(16)); break;
    case ElementClass::kDrawnWire: home(16, 0, kMessageDrawnWireLayer, NamedHome(16)); break;
    case ElementClass::kDrawing: home(13, 0, kMessageDrawingLayer, NamedHome(13)); break;
    case ElementClass::kPointLabel: home(17, 0, kMessagePointLabelLayer, NamedHome(17)); break;
    case ElementClass::kPageText: {
      const bool second = CheckLayerState(L) == 0 && CheckLayerNameOf(L)[0];
      if (s.LB == 0 && second) {
        v.missingHome = kMessageNoSecondTextLayer;
      } else if (s.LA == 0) {
        v.missingHome = kMessageNoPageTextLayer;
      } else if (L != s.LA && L != s.LB) {
        const bool toB = s.LB != 0 && second;
        v.wrong = toB ? kMessageSecondTextLayer : kMessagePageTextLayer;
        v.target = toB ? s.LB : s.LA;
      }
      break;
    }
    case ElementClass::kNone: break;
  }
  return v;
}

// 1 when the element was moved and the walk goes on with the next record.
bool LayerAssignment(Walk& w, int32_t rt, int32_t L, int32_t t, int32_t address) {
  const ElementClass c = ClassOf(t, rt);
  if (c == ElementClass::kNone) return false;
  const Verdict v = LayerVerdict(c, L);
  if (!v.missingHome && !v.wrong) return false;
  record_data_read(rt);
  Locate(w, rt, false);
  Finding(w, v.missingHome ? v.missingHome : v.wrong);
  ReportElement(rt, L, t);
  if (v.missingHome) {
    DrawWhenShown(rt);
    return false;
  }
  const bool fix = CheckOn(kFixLayerAssignment);
  if (fix && !v.target) ErrorListAddMessage(kMessageNoTarget, -1, -1, -1);
  DrawWhenShown(rt);
  if (!fix || !v.target) return false;
  MoveToLayer(rt, address, v.target, t);
  return true;
}

void OddLayer(Walk& w, int32_t rt, int32_t L, int32_t t, int32_t address, int32_t groupLevel) {
  const bool unnamed = CheckLayerNameOf(L)[0] == 0;
  const bool layer3 = L == 3 && CheckOn(kCheckLayer3);
  const bool noName = unnamed && CheckOn(kCheckUnnamedLayers);
  if (!layer3 && !noName) return;
  if (rt == REC_GROUP_END) return;
  if (groupLevel > 0 && rt != REC_GROUP_START) return;
  record_data_read(rt);
  int32_t target = 0;
  int32_t id = kMessageLayer3;
  if (noName) {
    id = kMessageUnnamedLayer;
    if (CheckOn(kFixUnnamedLayers)) target = Checks().targetB;
  } else if (CheckOn(kFixLayer3)) {
    target = Checks().targetA;
  }
  Locate(w, rt, true);
  Finding(w, id);
  ReportElement(rt, L, t);
  if ((CheckOn(kFixLayer3) || CheckOn(kFixUnnamedLayers)) && target == 0)
    ErrorListAddMessage(kMessageNoTarget, -1, -1, -1);
  DrawWhenShown(rt);
  const bool fix = (L == 3 && CheckOn(kFixLayer3)) || (unnamed && CheckOn(kFixUnnamedLayers));
  // A group start moved alone would leave its members behind it: a group keeps its layer.
  if (fix && target != 0 && rt != REC_GROUP_START) MoveToLayer(rt, address, target, t);
}

}  // namespace

void CheckPageElements(int32_t page) {
  Walk w;
  w.page = page;
  ElementReportPage(page);
  DrawingDataAdress(1);
  rewind_record();
  const int32_t end = get_record_adress(kEndAddress);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  int32_t groupLevel = 0;
  while (WorkerKeepRunning()) {
    const uint8_t rt = next_record(252, 1);
    if (rt == 0 || rt == 0xFF) break;
    const int32_t address = get_record_adress(kCurrentAddress);
    if (end >= 0 && address >= end) break;
    if (rt == REC_GROUP_END) {
      if (groupLevel > 0) --groupLevel;
      continue;
    }
    if (rt == REC_CHARACTERISTIC) continue;
    const int32_t L = get_record_layer();
    const int32_t t = GetGrafikType();
    const int32_t level = groupLevel;
    if (rt == REC_GROUP_START) ++groupLevel;
    if (CheckOn(kCheckWireTypes) && rt == REC_POLYLINE && t >= 800000 && t <= 800127 && WireTypeMissing(t)) {
      record_data_read(rt);
      Locate(w, rt, false);
      Finding(w, kMessageWireType);
      ReportElement(rt, L, t);
      DrawWhenShown(rt);
    }
    if (CheckOn(kCheckLayerAssignment) && LayerAssignment(w, rt, L, t, address)) continue;
    OddLayer(w, rt, L, t, address, level);
  }
  if (host) host->GroupSkipMode = skip;
  for (uint32_t bit : {kCheckWireTypes, kCheckLayerAssignment, kCheckLayer3, kCheckUnnamedLayers})
    if (CheckOn(bit)) PageProgressAdvance(1);
}

void RunPageChecks(int32_t page) {
  if (CheckOn(kCheckDeviceSymbols)) CheckPageDeviceSymbols(page);
  if (!WorkerKeepRunning()) return;
  if (CheckOn(kCheckSymbolCells) || CheckOn(kCheckBusWireCells) || CheckOn(kCheckTerminalCells)) CheckPageGrid(page);
  if (!WorkerKeepRunning()) return;
  if (ElementChecksSelected()) CheckPageElements(page);
}
