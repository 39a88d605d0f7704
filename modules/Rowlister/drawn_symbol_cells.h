// The cells of the symbol lists: frames and circuit symbols of the circuit symbol
// database (each in up to four rotations with their data), single-line symbols with
// their phases and groups, layout symbols with their picture scaled into the cell, its
// fixing points and dimensions, and the views of the cabinets. Each is called by the symbol database walk with the
// element's index in the database's index.
#pragma once

#include <cstdint>

#include "list_grid.h"
#include "stores/symbol_data_record.h"

// The grid each list draws with, set by its step before the walk.
ListGrid& DrawnListGrid();

// The box layout record in rotation r (0-3) written into the page with its origin at
// (x, y): outline, designation and terminal-number samples, the third text, each
// connection's label and circle.
void FrameRotationDraw(const SymbolDataRecord& frame, int r, double x, double y);

void FrameCell(int index);
void CircuitSymbolCell(int index);
void SingleLineSymbolCell(int index);
void LayoutSymbolCell(int index);
// Every view of a cabinet, one cell each: the front view, the further views, the
// mounting plate's view as its cut-out plan with the plate's margins.
void CabinetCell(int index);

// The scale of a layout picture: the list scale when it is fixed or the extent is empty
// in x or y; else the picture fills the limit box on its tighter side.
double LayoutPictureScale(bool fixedScale, double listScale, const float extent[4], double widthLimit,
                          double heightLimit);
