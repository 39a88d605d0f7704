// The logical grid checks of the current page: symbols that belong to no device,
// terminals whose type the field does not use, and bus wire runs whose bus wire is not
// defined. They only report. Beside them the two cell routines of the device symbol
// check, which change the page: a device part written back under its symbol frame, and a
// device part's block of cells removed.
#pragma once

#include <cstdint>

void CheckPageGrid(int32_t page);

// Part `part` (0-based) of `device` written into the cells under its symbol frame around
// its origin cell (column, row; `originRow` = row x 80), each overwritten cell reported.
// Reads the part's record from the current device.
void CheckDevicePartArea(int32_t device, int32_t part, int32_t originRow, int32_t column, int32_t row);
// Finding 643 at a cell of the current page with the device's line.
void ReportDevicePartCell(int32_t device, int32_t originRow, int32_t column, int32_t row);
// The block of cells of part code `partCode` of `device` that holds the cell emptied.
void RemoveDevicePartCells(int32_t device, int32_t partCode, int32_t originRow, int32_t column, int32_t row);
// A marker over a cell while the page is shown: kind 2 an area cell, kind 4 a
// connection point.
void DrawCellMarker(int32_t column, int32_t row, int32_t kind);
