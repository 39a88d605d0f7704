// The services every way of putting a Boolean element on a page shares: the element's
// graphics built in the paste buffer, its number, and the placing of the paste buffer.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"

struct BaseState;

// The two paste scale factors of the base state set to 1 for as long as it lives (an
// element goes in, or is previewed, at its own size), then given back.
class PasteScaleKeep {
 public:
  PasteScaleKeep();
  ~PasteScaleKeep();
  PasteScaleKeep(const PasteScaleKeep&) = delete;
  PasteScaleKeep& operator=(const PasteScaleKeep&) = delete;

 private:
  double kept_[2] = {1.0, 1.0};
  BaseState* state_ = nullptr;
};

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
// Places the paste buffer's records into the drawing at (x, y) rotated by the angle
// (degrees) on the layer; with the screen flag drawn on the screen as well.
void PasteBufferPlace(int32_t layer, double x, double y, double angle, int32_t screen);
