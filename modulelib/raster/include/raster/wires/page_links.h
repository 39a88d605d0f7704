// The links of the current plan kind and field (LINK rows of the project database) as the
// circuit module uses them: loaded into the module's link list, their marks drawn on a
// page, the link under a point found, counted and offered in a pop-up menu, their texts
// and the tool tip of the links under the cursor.
#pragma once

#include <cstdint>

#include "win32.h"

namespace raster {

// Replaces the link list with the links of the plan type and field (nothing while link
// data are off in the host options; a failed query keeps the list).
void LoadFieldLinks(const char* planType, int32_t field);
// The marks of the page's links, through the module's output operations.
void DrawPageLinks(int32_t page);
// The mark of one link: a dot at its point and, 10 units from it (towards greater y for an
// output, smaller for an input), a stem, an arrow head and a second dot.
void LinkMarkDraw(int32_t state, double x, double y);
// 1 with the first link lying at (x, y) of the page: x, y become its target point and the
// target field and page are given; else 0. A link lies there when both distances are
// below 2.5 drawing units.
int32_t FindLinkAt(int32_t page, double* x, double* y, int32_t* field, int32_t* targetPage);
int32_t HasSeveralLinksAt(int32_t page, double x, double y);
void LinkPopupMenu(int32_t page, double x, double y);
// The target of entry `index` of the link list (the menu's command minus 2056); 0 when
// there is no such entry.
int32_t LinkTargetByIndex(int32_t index, int32_t* field, int32_t* page, double* x, double* y);
// The text of entry `index` of the link list; out holds at least 512 bytes.
void BuildLinkText(int32_t index, char* out);
int32_t ShowLinkToolTip(int32_t page);

// 1 when the cell's link word carries the potential point bit and the field's link data
// are on.
int32_t RasterPointHasLink(int32_t column, int32_t row);

}  // namespace raster
