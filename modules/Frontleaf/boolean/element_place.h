// The services every way of putting a Boolean element on a page shares: the element's
// graphics built in the paste buffer, its number, and the placing of the paste buffer.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "iec/boolean_element_writer.h"

// Replaces the paste buffer's content by the graphics of the current element: mode 0 the
// preview under the cursor (no fills), 1 the graphics that are placed.
void GateGraphicsBuild(int32_t mode);
// Gives the block the next element number when it has none (ElementId 0 or less).
void ElementNumberAssign(BooleanBlock& block);
// The highest element number given out so far; -1 until the field was scanned.
int32_t& ElementNumberHighest();
// The highest ElementId of the current field: every other page loaded into a page buffer
// of its own, then the drawing in memory.
void ElementNumberScanPages();
// Raises the highest element number to the ElementIds of the current record buffer.
void ElementNumberScanDrawing();
