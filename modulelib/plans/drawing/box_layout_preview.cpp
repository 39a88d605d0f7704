// Circuit symbol frames as pictures and as records.
#include "plans/box_layout_preview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/geometry.h"
#include "line_draw.h"
#include "record_api.h"
#include "segbase.h"
#include "shape_draw.h"
#include "symbols/symbol_load.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kFrameLevel = 2;
constexpr double kPointRadius = 0.75;

void TextEmit(TextAttrib attrib, const SymbolTextPlace& place, const char* text, bool write) {
  const int length = static_cast<int>(strnlen(text, MAX_RECORD_TEXT_CHARS));
  if (length < 1) return;
  attrib.angle = place.angle;
  attrib.alignment = std::clamp<int>(place.alignment, 0, 8);
  const double at[2] = {place.x, place.y};
  SetText(&attrib, length, at, text);
  if (write)
    record_write(REC_TEXT);
  else
    TextDraw(0);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// One routine for the picture and the records, so that they place everything alike.
void BoxLayoutEmit(const SymbolDataRecord& r, const BoxLayoutLook& look, bool write) {
  const double left = r.x1[0], bottom = r.y1[0], right = r.x2[0], top = r.y2[0];
  if (write) {
    const double frame[10] = {left, bottom - 1, left, top + 1, right, top + 1, right, bottom - 1, left, bottom - 1};
    SetLine(&look.outline, 5, frame);
    record_write(REC_POLYLINE);
  } else {
    const double frame[10] = {left, bottom, left, top, right, top, right, bottom, left, bottom};
    SetLine(&look.outline, 5, frame);
    SetBrush(&look.fill);
    FillLineDraw(0);
    LineDraw(0);
  }
  TextEmit(look.designation, r.designation[0],
           Bounded(look.designationText, sizeof look.designationText).c_str(), write);
  char reference[64];
  std::snprintf(reference, sizeof reference, "%s24%s",
                Bounded(look.referencePrefix, sizeof look.referencePrefix).c_str(),
                Bounded(look.referenceSuffix, sizeof look.referenceSuffix).c_str());
  TextEmit(look.reference, r.reference[0], reference, write);
  TextEmit(look.type, r.typeText[0], Bounded(look.typeText, sizeof look.typeText).c_str(), write);
  const int points = std::clamp<int>(r.terminalCount, 0, 16);
  for (int i = 0; i < points; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, ":%i%s", i + 1, Bounded(look.pointSuffix, sizeof look.pointSuffix).c_str());
    TextEmit(look.point, r.terminal[i].label[0], label, write);
    const double cx = r.terminal[i].point[0][0], cy = r.terminal[i].point[0][1];
    if (write) {
      ArcRecordWrite(&look.points, cx, cy, kPointRadius);
    } else {
      const double arc[8] = {cx - kPointRadius, cy - kPointRadius, cx + kPointRadius, cy + kPointRadius,
                             cx + kPointRadius, cy + kPointRadius, cx + kPointRadius, cy + kPointRadius};
      SetArc(&look.points, arc);
      ArcDraw(0);
    }
  }
}

}  // namespace

void BoxLayoutPreviewDraw(const SymbolDataRecord& record, const BoxLayoutLook& look) {
  BoxLayoutEmit(record, look, false);
}

void BoxLayoutRecordsWrite(const SymbolDataRecord& record, const BoxLayoutLook& look) {
  const int32_t type = SetWriteGrafikType(0);
  BoxLayoutEmit(record, look, true);
  SetWriteGrafikType(type);
}

int32_t CircuitSymbolFrameLoad(int32_t unit, int32_t level, int32_t number, SymbolDataRecord* record) {
  if (!record || number < 1) return 0;
  // A qualified symbol's frame is the qualified database's, as its drawing is.
  int symbolUnit = unit, element = number;
  if (!CircuitSymbolFrameSource(symbolUnit, element)) return 0;
  unit = symbolUnit;
  number = element;
  int16_t values[1] = {};
  if (DataBaseJellemzoRead(unit, level, number, values, 1) < 0 || values[0] <= 0) return 0;
  uint8_t read[sizeof(SymbolDataRecord) + 1];
  int length = 0;
  if (DataBaseSegmensRead(unit, kFrameLevel, values[0], 1, read, sizeof read, &length) < 0 ||
      length != static_cast<int>(sizeof(SymbolDataRecord)))
    return 0;
  std::memcpy(record, read, sizeof *record);
  record->terminalCount = static_cast<int16_t>(std::clamp<int>(record->terminalCount, 0, 16));
  return 1;
}

}  // namespace modulelib
