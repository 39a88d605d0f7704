// The point symbol command of the cover page (13614): one of the drawing base's built-in
// point symbols placed point after point with the symbol under the cursor, in the point
// symbol attribute last used, which the project settings remember.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "singleline/single_line_command_ids.h"

constexpr int32_t kPointSymbolCommand = IDM_SINGLELINE_JUNCTION_POINT;

void PointSymbolCommand();
void PointSymbolCommandStart();
int32_t PointSymbolPlaceStep();
// The rubber band: the current symbol at the moving point.
void PointSymbolRubber(int32_t flags);
