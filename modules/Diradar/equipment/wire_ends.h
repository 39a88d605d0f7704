// The search for drawn wire lines (graphic types 800000-800127) that end at a cell, and
// what the far end of each reaches: the way the analyses find the wires that are drawn
// as lines instead of over the logical raster.
#pragma once

#include <cstdint>

// The next search starts at the first wire line of the page's drawing.
void RestartWireEndSearch();
// The wire lines of the loaded page read once for the searches of the connection phases
// (a step of the sequencer), until the next page is loaded (the run's page load count
// moves on): each cell's search then walks that list instead of the drawing.
int32_t ScanPageElements(int32_t page, int32_t argument);
// 1 with the far end's cell and the wire type of the next wire line that ends at the
// cell, 0 when no further one does (or the drawing has no wire lines at all).
int32_t FindNextWireEnd(int32_t column, int32_t row, int32_t* farColumn, int32_t* farRow, int32_t* wireType);
// The kind of what the next wire line ending at the cell reaches (outputs as a trace,
// the trace state filled), -1 when no wire is left.
int32_t NextWireEndConnection(int32_t column, int32_t row, int32_t* first, int32_t* second, char* name17,
                              char* point9, int32_t page, int32_t* fourth, int32_t* wireType);
