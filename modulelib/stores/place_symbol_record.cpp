// The place record of layout and cabinet symbols, drawn or written.
#include "stores/place_symbol_record.h"

#include <algorithm>
#include <cstring>

#include "line_draw.h"
#include "record_api.h"
#include "segbase.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"

namespace modulekit {

namespace {

// One routine for both forms, so that the drawn picture and the written records cannot
// drift apart.
int32_t PlaceSymbolEmit(const PlaceSymbolRecord& record, const PlaceSymbolLook& look, bool write) {
  const int outline = std::clamp<int>(record.outlineCount, 0, kPlaceSymbolOutlineMost);
  if (outline > 0) {
    double points[2 * kPlaceSymbolOutlineMost];
    for (int i = 0; i < outline; ++i) {
      std::memcpy(&points[2 * i], &record.outline[i][0], sizeof(double));
      std::memcpy(&points[2 * i + 1], &record.outline[i][1], sizeof(double));
    }
    SetLine(&look.outline, outline, points);
    if (write) {
      record_write(REC_POLYLINE);
    } else {
      SetBrush(&look.fill);
      FillLineDraw(0);
      LineDraw(0);
    }
  }
  const int length = static_cast<int>(strnlen(look.labelText, sizeof look.labelText));
  if (length > 0) {
    TextAttrib label = look.label;
    label.angle = record.labelAngle;
    label.alignment = std::clamp<int>(record.labelAlignment, 0, 8);
    const double at[2] = {record.labelX, record.labelY};
    char text[sizeof look.labelText + 1] = {};
    std::memcpy(text, look.labelText, static_cast<size_t>(length));
    SetText(&label, length, at, text);
    if (write)
      record_write(REC_TEXT);
    else
      TextDraw(0);
  }
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  const int32_t fixing = std::clamp<int32_t>(record.fixingCount, 0, kPlaceSymbolFixingMost);
  for (int32_t i = 0; i < fixing; ++i) {
    const double at[2] = {record.fixingX[i], record.fixingY[i]};
    SetSymbol(&look.fixing, at, &zero);
    if (write)
      record_write(REC_SYMBOL);
    else
      SymDraw(0);
  }
  return fixing;
}

}  // namespace

int PlaceSymbolRecordRead(int unit, int level, int element, int segment, PlaceSymbolRecord* record) {
  if (!record) return -1;
  std::memset(record, 0, sizeof *record);
  if (element <= 0) return element;
  // One byte more than the record, so that a longer segment shows as such.
  uint8_t read[sizeof(PlaceSymbolRecord) + 1];
  int length = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, read, sizeof read, &length);
  if (result < 0) return result;
  // A record of another length is not this layout: half a record would draw garbage.
  if (length != static_cast<int>(sizeof(PlaceSymbolRecord))) return -1;
  std::memcpy(record, read, sizeof *record);
  return result;
}

bool PlaceSymbolExtentSet(const PlaceSymbolRecord& record) {
  return record.extent[0] != record.extent[1] && record.extent[2] != record.extent[3];
}

int32_t PlaceSymbolRecordDraw(const PlaceSymbolRecord& record, const PlaceSymbolLook& look) {
  return PlaceSymbolEmit(record, look, false);
}

int32_t PlaceSymbolRecordWrite(const PlaceSymbolRecord& record, const PlaceSymbolLook& look) {
  const int32_t layer = GetWriteLayer();
  const int32_t type = SetWriteGrafikType(0);
  SetWriteLayer_KeepGType(1);
  const int32_t fixing = PlaceSymbolEmit(record, look, true);
  SetWriteLayer_KeepGType(layer);
  SetWriteGrafikType(type);
  return fixing;
}

}  // namespace modulekit
