// The base's built-in point symbols read from its code table: polylines, filled
// polygons, circles and arcs in a 20000-unit frame, scaled by the symbol's sizes and
// placed by its user transformation, drawn on the output device or written to DXF.
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "packed_field.h"
#include "symbol_table.h"
#include "user_transform.h"

namespace {

ApplDllVezMu& Host() { return *OutputHostRecord(); }
BaseState& State() { return *HostBaseState(&Host()); }

enum class Target { Device, Dxf };

// Walks the items of one symbol from `start` in the code part; `limited` stops before
// an item whose values reach past the code part.
void WalkSymbol(BaseSymbolTable& table, int32_t start, double sx, double sy, Target target, bool limited) {
  BaseState& s = State();
  int32_t at = start;
  auto fits = [&](int32_t values) { return at + 1 + values <= 5000; };
  while (at >= 0 && at < 5000) {
    const int32_t code = table.Strokes[at];
    int32_t points = 0;
    bool filled = false;
    if (code > SYMBOL_POLYLINE && code <= SYMBOL_POLYLINE + 256) {
      points = code - SYMBOL_POLYLINE;
    } else if (code > SYMBOL_POLYGON_FILLED && code <= SYMBOL_POLYGON_FILLED + 256) {
      points = code - SYMBOL_POLYGON_FILLED;
      filled = true;
    }
    if (points > 0) {
      // The code table never holds more points than the work area takes, and a shape
      // that would is cut at the work area's size.
      if (!fits(2 * points)) return;
      const int32_t n = points > MAX_WORK_POINTS ? MAX_WORK_POINTS : points;
      for (int32_t i = 0; i < n; ++i) {
        s.PointList[i][0] = table.Strokes[at + 1 + 2 * i] * sx;
        s.PointList[i][1] = table.Strokes[at + 2 + 2 * i] * sy;
      }
      s.PointCount = n;
      at += 1 + 2 * points;
      LineTranszformacio();
      if (target == Target::Device) {
        filled ? FillHatchedPolygon() : DrawPolylineToDevice();
      } else if (filled) {
        FilledPolylineToDxf();
      } else if (n >= 2) {
        PolylineToDxf();
      }
      continue;
    }
    if (code == SYMBOL_CIRCLE || code == SYMBOL_CIRCLE_FILLED || code == SYMBOL_ARC || code == SYMBOL_ARC_FILLED) {
      const bool arc = code == SYMBOL_ARC || code == SYMBOL_ARC_FILLED;
      const int32_t values = code == SYMBOL_ARC_FILLED ? 8 : arc ? 7 : 3;
      if (limited && !fits(values)) return;
      if (!fits(values)) return;
      const int16_t* v = &table.Strokes[at + 1];
      const double cx = v[0] * sx, cy = v[1] * sy, rx = v[2] * sx, ry = v[2] * sy;
      ArcBlock& a = s.Arc;
      a.x1 = cx - rx;
      a.y1 = cy + ry;
      a.x2 = cx + rx;
      a.y2 = cy - ry;
      if (arc) {
        a.startX = v[3] * sx;
        a.startY = v[4] * sy;
        a.endX = v[5] * sx;
        a.endY = v[6] * sy;
      } else {
        a.startX = a.endX = cx + rx;
        a.startY = a.endY = cy;
      }
      if (code == SYMBOL_ARC_FILLED) s.ElementBrushAttrib.arcFillMode = v[7];
      at += 1 + values;
      ArcTranszformacio();
      const bool filledArc = code == SYMBOL_CIRCLE_FILLED || code == SYMBOL_ARC_FILLED;
      if (target == Target::Device) filledArc ? FillArcToDevice() : DrawArcToDevice();
      else filledArc ? FilledArcToDxf() : ArcToDxf();
      continue;
    }
    // The end of the symbol; an unknown code ends it too, for good.
    if (code != SYMBOL_END) table.Strokes[at] = SYMBOL_END;
    return;
  }
}

BaseSymbolTable* Table() { return static_cast<BaseSymbolTable*>(Host().BaseSymbolTable); }

void Run(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width, double sizeX, double sizeY,
         Target target) {
  BaseSymbolTable* table = Table();
  if (!table) return;
  const int32_t start = table->Start[kind * 36 + number - 1];
  if (start < 0 || start >= 5000) return;
  BaseState& s = State();
  s.ElementLineAttrib = LineAttrib{lineType, color, width};
  const BrushAttrib saved = s.ElementBrushAttrib;
  s.ElementBrushAttrib = BrushAttrib{0, color, 0, 0};
  WalkSymbol(*table, start, sizeX * 5e-5, sizeY * 5e-5, target, target == Target::Device);
  s.ElementBrushAttrib = saved;
}

}  // namespace

void DrawPointSymbolToDevice(uint32_t kind, int number, int32_t lineType, int32_t color, int32_t width,
                             double sizeX, double sizeY) {
  if (kind > 5 || number < 1 || number > 36) {
    kind = 0;
    number = 1;
  }
  Run(static_cast<int32_t>(kind), number, lineType, color, width, sizeX, sizeY, Target::Device);
}

void WritePointSymbolToDxf(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                           const double* sizeX, const double* sizeY) {
  // A record with a symbol outside the table writes nothing rather than another symbol.
  if (kind < 0 || kind > 5 || number < 1 || number > 36) return;
  // The sizes may be fields of a packed attribute: they are copied.
  Run(kind, number, lineType, color, width, PackedLoad(sizeX), PackedLoad(sizeY), Target::Dxf);
}

void SymbolRecordToDevice(void) {
  BaseState& s = State();
  const int32_t level = s.Transform.level + 1;
  SetTranszform(level, &s.SymbolPosition[0], &s.SymbolPosition[1], &s.SymbolAngle);
  const SymbolAttrib a = s.ElementSymbolAttrib;
  DrawPointSymbolToDevice(static_cast<uint32_t>(a.kind), a.number, a.lineType, a.color, a.width, a.sizeX, a.sizeY);
  // The symbol's own placement ends with it, as in the DXF output: the records after it
  // are placed by the page's transformation again, not moved by the symbol's.
  if (s.Transform.level > 0) s.Transform.level -= 1;
}

void SymbolRecordToDxf(void) {
  BaseState& s = State();
  const int32_t level = s.Transform.level + 1;
  SetTranszform(level, &s.SymbolPosition[0], &s.SymbolPosition[1], &s.SymbolAngle);
  const SymbolAttrib a = s.ElementSymbolAttrib;
  WritePointSymbolToDxf(a.kind, a.number, a.lineType, a.color, a.width, &a.sizeX, &a.sizeY);
  if (s.Transform.level > 0) s.Transform.level -= 1;
}
