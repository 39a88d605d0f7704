// Wires drawn over each other on the current page.
#include "overlapping_wires.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "moduleentry/progress_dialogs.h"
#include "numeric_fields.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "logical/wire_lines.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageOverlap = 788;
constexpr int32_t kPointLocation = 1;
constexpr double kCoincidence = 0.5;
// The shell's wire word (string 339) in the electrical text block.
constexpr int32_t kWireTextAt = 1408;

bool Coincide(double x1, double y1, double x2, double y2) { return PointPairDistance(x1, y1, x2, y2) < kCoincidence; }

std::string TypeName(int32_t graphicType) {
  const int32_t type = graphicType - logical::kWireLineFirstType;
  const WireTypeList& list = FieldRecords().wireTypes;
  if (type < 0 || type >= kWireTypesMaximum || list.entry[type].number == 0) return "???";
  return std::string(list.entry[type].name, strnlen(list.entry[type].name, sizeof list.entry[type].name));
}

void Header(const logical::WireLine& w, const logical::WireLine& v) {
  const std::string lead = " -" + ElectricalBlockText(kWireTextAt, "Vezeték") + ": ";
  HibaNaplo(kErrorContinuation, (lead + TypeName(w.graphicType)).c_str());
  if (v.graphicType != w.graphicType)
    HibaNaplo(kErrorContinuation, (std::string(lead.size(), ' ') + TypeName(v.graphicType)).c_str());
}

void PointLine(const char* head, double x, double y, int32_t page) {
  char xs[64] = {}, ys[64] = {};
  FormatNumberSafe(xs, "X=%10.2f - ", x);
  FormatNumberSafe(ys, "Y=%10.2f", y);
  const std::string text = std::string(head) + xs + ys;
  ErrorListAddLocation(text.c_str(), kPointLocation, FieldUnit().currentField, 0, page, x, y);
}

void Message(int32_t page, double x, double y) {
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  ErrorListAddMessage(kMessageOverlap, page, column, row);
}

// Two two-point wires with the same ends, in either direction.
void SameEnds(const logical::WireLine& w, const logical::WireLine& v, int32_t page) {
  const std::vector<double>& a = w.points;
  const std::vector<double>& b = v.points;
  const bool same = (Coincide(a[0], a[1], b[0], b[1]) && Coincide(a[2], a[3], b[2], b[3])) ||
                    (Coincide(a[0], a[1], b[2], b[3]) && Coincide(a[2], a[3], b[0], b[1]));
  if (!same) return;
  Message(page, a[0], a[1]);
  Header(w, v);
  PointLine("           1: ", a[0], a[1], page);
  PointLine("           2: ", a[2], a[3], page);
}

// W's points up to the last but one that lie on an inner point of V.
void OnInnerPoints(const logical::WireLine& w, const logical::WireLine& v, int32_t page) {
  const size_t wn = w.points.size() / 2, vn = v.points.size() / 2;
  bool told = false;
  for (size_t t = 0; t + 1 < wn; ++t) {
    const double x = w.points[2 * t], y = w.points[2 * t + 1];
    for (size_t k = 1; k + 1 < vn; ++k) {
      if (!Coincide(x, y, v.points[2 * k], v.points[2 * k + 1])) continue;
      if (!told) {
        Message(page, x, y);
        Header(w, v);
        told = true;
      }
      char head[32];
      std::snprintf(head, sizeof head, "         %3i: ", static_cast<int>(t + 1));
      PointLine(head, x, y, page);
    }
  }
}

// The outer wire shown highlighted while the analysis shows its pages.
void Highlight(const logical::WireLine& w) {
  if (!ProgressOption(kOptionPagesShown) || !set_record_adress(w.address)) return;
  record_data_read(REC_POLYLINE);
  SetHighLight();
  record_wiew(REC_POLYLINE);
  SetDrawLight();
}

}  // namespace

void CheckOverlappingWires(int32_t page) {
  const std::vector<logical::WireLine> wires = logical::WireLines();
  for (size_t i = 0; i < wires.size() && WorkerKeepRunning(); ++i) {
    const logical::WireLine& w = wires[i];
    if (w.points.size() < 4) continue;
    Highlight(w);
    for (size_t j = i + 1; j < wires.size(); ++j) {
      const logical::WireLine& v = wires[j];
      if (v.points.size() < 4) continue;
      if (w.points.size() == 4 && v.points.size() == 4) SameEnds(w, v, page);
      else if (v.points.size() >= 6) OnInnerPoints(w, v, page);
    }
  }
}
