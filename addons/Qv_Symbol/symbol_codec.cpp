// The symbol items in the table and as records of the symbol window's drawing.
#include "symbol_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"
#include "record_api.h"
#include "work_area.h"

namespace {

constexpr double kUnit = 0.01;

ApplDllVezMu* g_Host = nullptr;

BaseState* State() { return HostBaseState(g_Host); }

LineAttrib CurrentLine() {
  LineAttrib line{};
  if (BaseState* s = State()) std::memcpy(&line, reinterpret_cast<uint8_t*>(s) + offsetof(BaseState, LineAttribSetting), sizeof line);
  return line;
}

BrushAttrib CurrentBrush() {
  BrushAttrib brush{};
  if (BaseState* s = State()) std::memcpy(&brush, reinterpret_cast<uint8_t*>(s) + offsetof(BaseState, BrushAttribSetting), sizeof brush);
  return brush;
}

double At(const int16_t* data, int32_t p) { return data[p] * kUnit; }

// Circle or arc box around (cx, cy) with radius r.
void ArcBox(double cx, double cy, double r, double* arc) {
  arc[0] = cx - r, arc[1] = cy + r, arc[2] = cx + r, arc[3] = cy - r;
}

}  // namespace

void SymbolCodecHost(ApplDllVezMu* host) { g_Host = host; }

int16_t SymbolUnits(double value) {
  const double units = std::floor(value / kUnit + 0.5);
  return static_cast<int16_t>(std::clamp(units, -20000.0, 20000.0));
}

int16_t* SymbolIndexEntry(BaseSymbolTable* table, int32_t kind, int32_t number) {
  if (!table || kind < 0 || kind > 5 || number < 1 || number > 36) return nullptr;
  return &table->Start[kind * 36 + number - 1];
}

int32_t SymbolDecode(BaseSymbolTable* table, int32_t kind, int32_t number, bool add) {
  if (!add) all_grafik_layers_clear();
  int16_t* entry = SymbolIndexEntry(table, kind, number);
  if (!entry || *entry < 0 || *entry >= SYMBOL_DATA_SIZE) return 0;
  int16_t* data = table->Strokes;
  const LineAttrib line = CurrentLine();
  int32_t written = 0;
  int32_t p = *entry;
  while (p < SYMBOL_DATA_SIZE && data[p] != SYMBOL_END) {
    const int32_t head = data[p];
    const int32_t left = SYMBOL_DATA_SIZE - p - 1;  // elements after the head
    double arc[8];
    int32_t used = 0, type = 0;
    if ((head > SYMBOL_POLYLINE + 1 && head <= SYMBOL_POLYLINE + MAX_POLYLINE_POINTS) ||
        (head > SYMBOL_POLYGON_FILLED + 1 && head <= SYMBOL_POLYGON_FILLED + MAX_POLYLINE_POINTS)) {
      const bool filled = head > SYMBOL_POLYGON_FILLED;
      const int32_t n = head - (filled ? SYMBOL_POLYGON_FILLED : SYMBOL_POLYLINE);
      if (2 * n <= left) {
        double points[2 * MAX_POLYLINE_POINTS];
        for (int32_t i = 0; i < 2 * n; ++i) points[i] = At(data, p + 1 + i);
        SetLine(&line, n, points);
        if (filled) {
          const BrushAttrib brush = CurrentBrush();
          SetBrush(&brush);
        }
        type = filled ? 6 : 2, used = 1 + 2 * n;
      }
    } else if ((head == SYMBOL_CIRCLE || head == SYMBOL_CIRCLE_FILLED) && left >= 3) {
      const double cx = At(data, p + 1), cy = At(data, p + 2), r = At(data, p + 3);
      ArcBox(cx, cy, r, arc);
      arc[4] = arc[6] = cx + r, arc[5] = arc[7] = cy;
      SetArc(&line, arc);
      if (head == SYMBOL_CIRCLE_FILLED) {
        const BrushAttrib brush = CurrentBrush();
        SetBrush(&brush);
      }
      type = head == SYMBOL_CIRCLE ? 3 : 7, used = 4;
    } else if ((head == SYMBOL_ARC && left >= 7) || (head == SYMBOL_ARC_FILLED && left >= 8)) {
      const double cx = At(data, p + 1), cy = At(data, p + 2), r = At(data, p + 3);
      ArcBox(cx, cy, r, arc);
      for (int i = 0; i < 4; ++i) arc[4 + i] = At(data, p + 4 + i);
      SetArc(&line, arc);
      if (head == SYMBOL_ARC_FILLED) {
        BrushAttrib brush = CurrentBrush();
        brush.arcFillMode = data[p + 8];
        SetBrush(&brush);
      }
      type = head == SYMBOL_ARC ? 3 : 7, used = head == SYMBOL_ARC ? 8 : 9;
    }
    if (!type) {
      // A corrupt item ends the symbol here.
      data[p] = SYMBOL_END;
      break;
    }
    if (record_write(type) == -1) break;
    ++written;
    p += used;
  }
  return written;
}

std::vector<int16_t> SymbolItemsFromDrawing() {
  std::vector<int16_t> items;
  rewind_record();
  for (uint8_t type = next_record(251, 1); type != REC_TERMINATOR; type = next_record(251, 1)) {
    if (type != 2 && type != 6 && type != 3 && type != 7) continue;
    record_data_read(type);
    if (type == 2 || type == 6) {
      int32_t n = 0;
      double points[2 * 256];
      GetLine(nullptr, &n, points);
      if (n < 2) continue;
      items.push_back(static_cast<int16_t>((type == 2 ? SYMBOL_POLYLINE : SYMBOL_POLYGON_FILLED) + n));
      for (int32_t i = 0; i < 2 * n; ++i) items.push_back(SymbolUnits(points[i]));
      continue;
    }
    double arc[8];
    GetArc(nullptr, arc);
    const bool circle = arc[4] == arc[6] && arc[5] == arc[7];
    const double cx = std::floor((arc[0] / kUnit + arc[2] / kUnit) / 2 + 0.5);
    const double cy = std::floor((arc[1] / kUnit + arc[3] / kUnit) / 2 + 0.5);
    const double r = std::fabs(cx - std::floor(arc[0] / kUnit + 0.5));
    auto clamp = [](double v) { return static_cast<int16_t>(std::clamp(v, -20000.0, 20000.0)); };
    if (circle) {
      items.insert(items.end(), {static_cast<int16_t>(type == 3 ? SYMBOL_CIRCLE : SYMBOL_CIRCLE_FILLED), clamp(cx),
                                 clamp(cy), clamp(r)});
      continue;
    }
    items.insert(items.end(), {static_cast<int16_t>(type == 3 ? SYMBOL_ARC : SYMBOL_ARC_FILLED), clamp(cx), clamp(cy),
                               clamp(r), SymbolUnits(arc[4]), SymbolUnits(arc[5]), SymbolUnits(arc[6]),
                               SymbolUnits(arc[7])});
    if (type == 7) {
      BrushAttrib brush{};
      GetBrush(&brush);
      items.push_back(static_cast<int16_t>(brush.arcFillMode));
    }
  }
  if (!items.empty()) items.push_back(SYMBOL_END);
  return items;
}

void SymbolDataDelete(BaseSymbolTable* table, int32_t kind, int32_t number) {
  int16_t* entry = SymbolIndexEntry(table, kind, number);
  if (!entry || *entry < 0 || *entry >= SYMBOL_DATA_SIZE) return;
  const int32_t s = *entry;
  *entry = -1;
  int16_t* data = table->Strokes;
  int32_t end = s;
  while (end < SYMBOL_DATA_SIZE && data[end] != SYMBOL_END) ++end;
  const int32_t length = std::min(end + 1, SYMBOL_DATA_SIZE) - s;
  std::memmove(data + s, data + s + length, sizeof(int16_t) * static_cast<size_t>(SYMBOL_DATA_SIZE - length - s));
  for (int32_t i = SYMBOL_DATA_SIZE - length; i < SYMBOL_DATA_SIZE; ++i) data[i] = SYMBOL_END;
  for (int32_t i = 0; i < 216; ++i)
    if (table->Start[i] > s) table->Start[i] = static_cast<int16_t>(table->Start[i] - length);
}

int32_t SymbolDataFreeStart(const BaseSymbolTable* table) {
  // Two after the last item of the last symbol, found from the index: a table whose
  // unused elements were never filled with end marks (the base's default table) has
  // its free area after its symbols all the same.
  int32_t free = 0;
  for (int32_t i = 0; i < 216; ++i) {
    const int32_t start = table->Start[i];
    if (start < 0 || start >= SYMBOL_DATA_SIZE) continue;
    int32_t end = start;
    while (end < SYMBOL_DATA_SIZE && table->Strokes[end] != SYMBOL_END) ++end;
    free = std::max(free, end + 1);
  }
  return free;
}

int32_t SymbolEncode(BaseSymbolTable* table, int32_t kind, int32_t number) {
  if (!SymbolIndexEntry(table, kind, number)) return 1;
  const std::vector<int16_t> items = SymbolItemsFromDrawing();
  // The old symbol goes only when the new one fits after the others.
  BaseSymbolTable kept;
  std::memcpy(&kept, table, sizeof kept);
  SymbolDataDelete(table, kind, number);
  if (items.empty()) return 0;
  const int32_t start = SymbolDataFreeStart(table);
  if (start + static_cast<int32_t>(items.size()) > SYMBOL_DATA_SIZE) {
    std::memcpy(table, &kept, sizeof kept);
    return 1;
  }
  std::copy(items.begin(), items.end(), table->Strokes + start);
  *SymbolIndexEntry(table, kind, number) = static_cast<int16_t>(start);
  return 0;
}
