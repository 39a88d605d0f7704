// Test support: the records of a single-line page drawn into the current drawing
// (polylines, texts, connection dots, the groups of a placed device or of a symbol
// placed without one) and a symbol's drawing written into the single-line symbol
// database, as the single-line module writes them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "db_elem_group.h"
#include "iec/equipment_type_kinds.h"
#include "grafik_record.h"
#include "record_api.h"
#include "segbase.h"
#include "symbols/symbol_place.h"
#include "work_area.h"

inline void Polyline(int32_t layer, std::vector<double> points, int32_t type = 0) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 7, 4};
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  SetWriteLayer(layer);
  SetWriteGrafikType(type);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

inline void Text(int32_t layer, const char* characters, double x, double y) {
  const TextAttrib attrib{};
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(characters)), at, characters);
  SetWriteLayer(layer);
  record_write(REC_TEXT);
}

inline void Dot(int32_t layer, double x, double y) {
  const SymbolAttrib attrib{0, 1, 0, 7, 1, 1, 1};
  const double at[2] = {x, y}, angle = 0;
  SetSymbol(&attrib, at, &angle);
  SetWriteLayer(layer);
  record_write(REC_SYMBOL);
}

// A single-line group of one short line at the point: a device's (device above 0)
// or a symbol's placed without a device.
inline void Group(int32_t layer, int32_t device, double x, double y, double angle, int32_t symbol, const char* name) {
  DrawingDataAdress(1);
  DbElemHeaderReset();
  DbElemNamesSet(name, "", "");
  const double frame[4] = {x - 1, y - 1, x + 1, y + 1};
  const double reference[3] = {x, y, angle};
  DbElemFrameSet(frame, reference);
  if (device > 0) {
    const modulelib::SingleLinePlacementData placing{x, y, angle, device, 0, 0, 0, 0, symbol, modulelib::kSymbolSingleLine};
    JellDataAppend(modulelib::kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  } else {
    const modulelib::SymbolGroupItem item{modulelib::kSymbolSingleLine, symbol, 0, 0, 0, 0, 0, 0, 0};
    JellDataAppend(modulelib::kSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  }
  SetWriteLayer(layer);
  SetWriteGrafikType(device > 0 ? modulelib::kBoundSingleLineGroup : modulelib::kUnboundSingleLineGroup);
  const int32_t start = get_record_adress(1001);
  record_write(REC_GROUP_START);
  SetWriteGrafikType(0);
  const LineAttrib line{0, 7, 4};
  const double points[4] = {x - 1, y, x + 1, y};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  const int32_t end = get_record_adress(1001);
  record_write(REC_GROUP_END);
  // The lengths a group stores lead from its start to its end and back.
  const int32_t length = end + GROUP_END_RECORD_SIZE - start;
  uint8_t* startBody = set_record_adress(start);
  GrafikRecord head{};
  std::memcpy(&head, startBody - sizeof head, sizeof head);
  std::memcpy(startBody + head.stampSize, &length, sizeof length);
  std::memcpy(set_record_adress(end), &length, sizeof length);
}

struct SymbolLine {
  int32_t colour, width;
  std::vector<double> points;
};
// The symbol's drawing, made in the paste buffer, as segment 1 of its element in the
// single-line symbol database open as `unit`: from the buffer's head on, or without it
// (bare), the other layout a symbol database holds. Arcs of colour 1 are given by their
// radius about the symbol's point.
enum class SymbolLayout { kHeaded, kBare };
inline void SymbolDrawing(int unit, int32_t symbol, const std::vector<SymbolLine>& lines,
                          const std::vector<double>& arcs = {}, SymbolLayout layout = SymbolLayout::kHeaded) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  for (const SymbolLine& l : lines) {
    const LineAttrib line{0, l.colour, l.width};
    SetLine(&line, static_cast<int32_t>(l.points.size() / 2), l.points.data());
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  }
  for (const double r : arcs) {
    const LineAttrib line{0, 1, 1};
    const double arc[8] = {-r, -r, r, r, r, 0, -r, 0};   // the upper half
    SetArc(&line, arc);
    SetWriteLayer(1);
    record_write(REC_ARC);
  }
  const RecordBufferDesc* paste = GetPasteDataAdress();
  const int32_t head = layout == SymbolLayout::kBare ? GRAFIK_RECORD_OVERHEAD : 0;
  const int32_t length = paste->position->end + GRAFIK_RECORD_OVERHEAD - head;
  ASSERT_EQ(DataBaseSetSegmens(unit, 1, symbol, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, 1, symbol, 1, paste->data + head, length), 0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

// The breaker's element 1 on level 3 of the device catalogue open as `unit`, named
// "Megszakito", whose segment 2 names type element 1, which has the equipment code of
// kind 1 ("CBR").
inline void BreakerCatalogueWrite(int unit) {
  const std::vector<uint8_t> first(20, 0);
  ASSERT_EQ(DataBaseSetSegmens(unit, 3, 1, 2), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 1, 1, first.data(), static_cast<int>(first.size())), 0);
  ASSERT_EQ(DataBaseNameWrite(unit, 3, 1, "Megszakito"), 0);
  const int32_t typeElement = 1;
  ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 1, 2, &typeElement, sizeof typeElement), 0);
  ASSERT_EQ(modulelib::TypeKindCodeWrite(unit, typeElement, 1), 0);
}
