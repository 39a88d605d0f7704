// The grid of a circuit page of the open field: its five planes read and written in the
// current layout, a grid of an older layout upgraded on the way.
#pragma once

#include "base/field_copy_map.h"

// The five planes of circuit page `page` of the open field; a grid of an older layout is
// upgraded on the way (`upgraded` tells so) and written back when the field may be
// written. False when the page holds no grid this layout knows.
bool FieldGridRead(int page, GridPage& grid, bool* upgraded = nullptr);
bool FieldGridWrite(int page, const GridPage& grid);
