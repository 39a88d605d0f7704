// The cell grid of the drawn lists: how many cells of a list fit side by side in the
// usable width of a list page, how wide each is and, for the picture lists (layout
// symbols, cabinets, the device list's layout pictures), the picture's size and place in
// its cell. The settings dialogs run the same computations to offer the cells per row.
#pragma once

#include <cstdint>

#include "base/list_settings.h"

// The 22 scales of the scaled picture cells: the combo box text ("M=1:10", blank-padded
// to 8 characters) and its factor, with exactly the digits the lists have always used.
struct ListScale {
  const char* text;
  double factor;
};
constexpr int kListScales = 22;
const ListScale* ListScales();
// The index of a factor in the table; 0 when none equals it.
int ListScaleIndex(double factor);

// The size limit of the scaled cells: the layout symbols' and the device pictures',
// and the cabinets'.
constexpr double kLayoutSizeLimit = 1200;
constexpr double kCabinetSizeLimit = 2400;

struct ListGrid {
  int maximum = 1;          // cells per row that fit, at least 1
  double cellWidth = 0;
  double cellHeight = 50;
  // The picture lists: the picture's size and its offsets in the cell, and the picture
  // column (the picture, and the first dimension distance with dimension lines).
  double pictureWidth = 0, pictureHeight = 0, offsetX = 0, offsetY = 0, pictureColumn = 0;
};

// The picture cell block of a list as the grid reads it, with the size limit of its
// scaled cells.
struct PictureCellBlock {
  uint8_t textSize;
  ListCellOptions options;
  ListCellSizes sizes;
  double limit = kLayoutSizeLimit;
};

// Each lowers the stored cells per row (`cells`) to the maximum and gives the grid over
// the usable width `width`.
ListGrid FrameGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells);
ListGrid SymbolGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells);
ListGrid SingleLineGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells);
ListGrid ScaledCellGridCompute(const PictureCellBlock& block, double width, uint8_t& cells);

// The picture cell blocks of the layout list, the cabinet list (its fixing point and
// dimension options off) and the device list's layout pictures, each with its limit:
// what the settings dialogs edit and the list runs draw by.
PictureCellBlock LayoutSettingsLoad(const ListSettingsRecord& s);
PictureCellBlock CabinetSettingsLoad(const ListSettingsRecord& s);
PictureCellBlock DevicePictureBlock(const ListSettingsRecord& s);
