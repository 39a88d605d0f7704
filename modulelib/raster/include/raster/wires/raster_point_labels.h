// The free texts drawn at a raster point of a circuit page, tied to the point only by
// their graphic type and position: the two point labels of a cell (types 20002 and
// 20003, or the older single label 20001, on layer 17), the point text (20004) and the
// text of a given type nearest to the point.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace raster {

constexpr int32_t kPointLabelOld = 20001;
constexpr int32_t kPointLabelFirst = 20002;
constexpr int32_t kPointLabelSecond = 20003;
constexpr int32_t kPointText = 20004;
constexpr int32_t kPointLabelLayer = 17;
constexpr int32_t kPointLabelChars = 127;
// The link word's bit of a cell with point labels.
constexpr int32_t kLinkPointLabels = 0x40000000;

// Set by the block functions while a block is inserted: the point label routines do
// nothing then.
int32_t& BlockInsertFlag();

// Search (write 0): finds the cell's labels; other 0 remembers them and copies their
// texts out (128 bytes each, may be null), other 1 deletes them. Write (write 1): other
// 1 draws the remembered labels again, other 0 replaces them by the given texts and
// sets the cell's label bit by whether one is not empty. Returns the labels found or
// written (0-2).
int32_t RasterPointLabels(int32_t column, int32_t row, char* first, char* second, int32_t write, int32_t other,
                          int32_t draw, int32_t highlight, int32_t target);
// A label of a cell as it stands in the drawing: its text, attribute and offset from
// the cell point.
struct PointLabelText {
  char text[kPointLabelChars + 1] = "";
  TextAttrib attrib{};
  double dx = 0, dy = 0;
};
// The cell's two labels read without anything remembered or drawn (an empty text where
// one is missing); the count found.
int32_t RasterPointLabelsRead(int32_t column, int32_t row, PointLabelText (&labels)[2]);
// The point text nearest to the cell within 4.75 in both coordinates: its record
// address (0 none), text (64 bytes), offset from the cell point, layer and attribute.
int32_t FindNearestTextAtRaster(int32_t column, int32_t row, char* text, double* dx, double* dy, int32_t* layer,
                                TextAttrib* attrib, int32_t draw, int32_t highlight, int32_t target);
// The same search; draws the text (erases it when deleting) and with deleteFlag deletes
// it in an undo step. Returns the record address.
int32_t DeleteNearestTextAtRaster(int32_t column, int32_t row, int32_t draw, int32_t deleteFlag);
// The text of the graphic type closest to the cell point within 2.5, left in the work
// area; its record address, 0 none.
int32_t FindTextOfTypeAtRaster(int32_t column, int32_t row, char* text, int32_t graphicType, int32_t textSize,
                               int32_t highlight, double* dx, double* dy, int32_t* layer, TextAttrib* attrib,
                               int32_t target);

}  // namespace raster
