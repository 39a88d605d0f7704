// The symbol data record of a circuit symbol (outline, text places and terminal points of
// the four orientations) with its defaults, as the symbol's frame stores it.
#include <algorithm>
#include <cstring>

#include "plans/symbol_data.h"
#include "qualified_db.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"

using namespace modulekit;

namespace modulelib {

void SymbolDataDefaults(SymbolDataRecord& r) {
  std::memset(&r, 0, sizeof r);
  r.terminalCount = 2;
  for (int o = 0; o < 4; ++o) {
    r.x1[o] = -5;
    r.y1[o] = -5;
    r.x2[o] = 5;
    r.y2[o] = 5;
  }
  const SymbolTextSettings& texts = SymbolTexts();
  const int16_t designation = static_cast<int16_t>(texts.designation.alignment);
  const int16_t reference = static_cast<int16_t>(texts.pageNumber.alignment);
  const int16_t type = static_cast<int16_t>(texts.freeText.alignment);
  const int16_t terminal = static_cast<int16_t>(texts.terminal.alignment);
  for (int o = 0; o < 4; ++o) {
    const bool upright = o % 2 == 0;
    r.designation[o] = upright ? SymbolTextPlace{-7, 0, 90, designation} : SymbolTextPlace{0, 7, 0, designation};
    r.reference[o] = upright ? SymbolTextPlace{6.5f, 0, 90, reference} : SymbolTextPlace{0, -6.5f, 0, reference};
    r.typeText[o] = upright ? SymbolTextPlace{9, 0, 90, type} : SymbolTextPlace{0, -9, 0, type};
  }
  const float points[2][4][2] = {{{0, 5}, {-5, 0}, {0, -5}, {5, 0}}, {{0, -5}, {5, 0}, {0, 5}, {-5, 0}}};
  const SymbolTextPlace labels[2][4] = {
      {{1, 5, 0, terminal}, {-5, 0.5f, 0, 2}, {1, -5, 0, terminal}, {5, 0.5f, 0, 0}},
      {{1, -5, 0, terminal}, {5, 0.5f, 0, 0}, {1, 5, 0, terminal}, {-5, 0.5f, 0, 2}}};
  for (int t = 0; t < 2; ++t)
    for (int o = 0; o < 4; ++o) {
      r.terminal[t].point[o][0] = points[t][o][0];
      r.terminal[t].point[o][1] = points[t][o][1];
      r.terminal[t].label[o] = labels[t][o];
    }
}

SymbolDataRecord& CurrentSymbolData() {
  static SymbolDataRecord record = [] {
    SymbolDataRecord r{};
    SymbolDataDefaults(r);
    return r;
  }();
  return record;
}

int SymbolFrameRecordLoad(int32_t unit, int32_t number) {
  SymbolDataRecord& record = CurrentSymbolData();
  SymbolDataDefaults(record);
  int32_t frame = -1;
  if (CircuitSymbolFrameElementLoad(unit, number, &frame) != 0) return 1;
  // A box layout is this same stored record: it is read over the defaults and
  // completed as every box layout is.
  SymbolDataRecordRead(UnitNumber_From_SymbolNumber(unit, number, 0), frame, record);
  record.terminalCount = static_cast<int16_t>(std::clamp<int>(record.terminalCount, 0, 16));
  return 0;
}

}  // namespace modulelib
