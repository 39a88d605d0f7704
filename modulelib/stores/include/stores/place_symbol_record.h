// The place record of a layout or cabinet symbol (segment 2 of the symbol's element in
// a place or cabinet symbol database, 4210 bytes): its extent and sizes, the place of
// its designation, its fixing points and its outline. Drawn straight to the current
// output, or written into the current record buffer as the symbol's records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

namespace modulekit {

constexpr int32_t kPlaceSymbolFixingMost = 8;
constexpr int32_t kPlaceSymbolOutlineMost = 256;

#pragma pack(push, 1)
struct [[gnu::packed]] PlaceSymbolRecord {
  float extent[4];          // x from, x to, y from, y to; equal ends mean empty
  float sizeX, sizeY, sizeZ;  // width, height and depth in mm
  float labelX, labelY;     // place of the designation
  float labelAngle;         // degrees
  int16_t labelAlignment;   // 0..8
  int16_t fixingCount;      // at most 8
  float fixingX[kPlaceSymbolFixingMost];
  float fixingY[kPlaceSymbolFixingMost];
  int16_t outlineCount;     // at most 256
  double outline[kPlaceSymbolOutlineMost][2];
  int32_t ipRating;         // packed IP protection rating
};
#pragma pack(pop)
static_assert(offsetof(PlaceSymbolRecord, sizeX) == 16);
static_assert(offsetof(PlaceSymbolRecord, labelX) == 28);
static_assert(offsetof(PlaceSymbolRecord, labelAngle) == 36);
static_assert(offsetof(PlaceSymbolRecord, labelAlignment) == 40);
static_assert(offsetof(PlaceSymbolRecord, fixingCount) == 42);
static_assert(offsetof(PlaceSymbolRecord, fixingX) == 44);
static_assert(offsetof(PlaceSymbolRecord, fixingY) == 76);
static_assert(offsetof(PlaceSymbolRecord, outlineCount) == 108);
static_assert(offsetof(PlaceSymbolRecord, outline) == 110);
static_assert(offsetof(PlaceSymbolRecord, ipRating) == 4206);
static_assert(sizeof(PlaceSymbolRecord) == 4210);

// How a place record is drawn: the settings of the database it came from.
struct PlaceSymbolLook {
  LineAttrib outline{};
  BrushAttrib fill{};
  TextAttrib label{};
  char labelText[32] = {};
  SymbolAttrib fixing{};
};

// Reads the record from (unit, level, element, segment) into `record`, cleared first;
// a segment of another length leaves it clear. The Segbase result, the element when it
// is 0 or less, or -1 for a segment of the wrong length.
int PlaceSymbolRecordRead(int unit, int level, int element, int segment, PlaceSymbolRecord* record);
// 1 when the record's extent is not empty.
bool PlaceSymbolExtentSet(const PlaceSymbolRecord& record);

// Draws the record to draw target 0: the outline filled and then as a line, the
// designation, and with the user transformation cleared the fixing symbols. The number
// of fixing points drawn.
int32_t PlaceSymbolRecordDraw(const PlaceSymbolRecord& record, const PlaceSymbolLook& look);
// The same three parts written as records (polyline, text, symbols; the outline is not
// filled) into the current buffer on write layer 1 with graphic type 0; the write layer
// and the graphic type are put back.
int32_t PlaceSymbolRecordWrite(const PlaceSymbolRecord& record, const PlaceSymbolLook& look);

}  // namespace modulekit
