// The drawing of one mounting-place table from its layout and the module's place table:
// a framed box with a title row over the listed places in rows, split into column
// groups side by side. It writes into the current record buffer with its origin at the
// table's top-left corner, or only measures the table.
#pragma once

#include <cstdint>
#include <string>

#include "base/place_tables.h"

// `size` gets width and -height in drawing units. `measure`: no records are written.
// `preview`: a long table is cut to 7 rows a group (7 times a fixed group count of two or
// more), its last row reading "-". `scale` is the page's drawing scale (paper mm per
// drawing unit); `page` the table's page, whose places a table of the page lists.
void ListMountingPlaces(bool measure, bool preview, TableGrafikRecord layout, int32_t page, double scale,
                        double size[2]);

// What one place shows in column 1..7 of a table (empty where a column shows nothing).
std::string TablePlaceCellText(int32_t entry, int32_t column);
