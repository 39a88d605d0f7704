// The cells of the symbol lists: frames and circuit symbols of the circuit symbol
// database (each in up to four rotations with their data), single-line symbols with
// their phases and groups, layout symbols with their picture scaled into the cell, its
// fixing points and dimensions, and the views of the cabinets. Each is called by the symbol database walk with the
// element's index in the database's index.
#pragma once

#include <cstdint>
#include <string>

#include "base/list_grid.h"
#include "stores/place_symbol_record.h"
#include "stores/symbol_data_record.h"

// The grid each list draws with, set by its step before the walk.
ListGrid& DrawnListGrid();

// The box layout record in rotation r (0-3) written into the page with its origin at
// (x, y): outline, designation and terminal-number samples, the third text, each
// connection's label and circle.
void FrameRotationDraw(const modulekit::SymbolDataRecord& frame, int r, double x, double y);

void FrameCell(int index);
void CircuitSymbolCell(int index);
void SingleLineSymbolCell(int index);
void LayoutSymbolCell(int index);
// Every view of a cabinet, one cell each: the front view, the further views, the
// mounting plate's view as its cut-out plan with the plate's margins.
void CabinetCell(int index);

// A layout picture in the paste buffer (`pasted`) placed with its origin at (px, py) at
// a scale, with the place text, the fixing symbols and the dimension lines its options
// switch on.
void LayoutPictureDraw(const modulekit::PlaceSymbolRecord& place, bool pasted, double px, double py, double scale,
                       const ListCellOptions& o, const ListCellSizes& z);
// Helpers the device cells share with the symbol cells.
// The label 2 right of `column`, its value `valueGap` right of the label.
void ColumnLabel(double column, double y, const char* label, const std::string& value, double valueGap = 20);
// The symbol and cabinet cells name the depth "Mélyég:", the device pictures "Mélység:"
// (UTF-8 here, written in the list's code page).
void SizeTextsWrite(double c, double& y, const modulekit::PlaceSymbolRecord& place, bool heightFirst,
                    const char* depth = "Mélyég:", double valueGap = 20);
// A drawing (item `segment` of an element of `level`) into the paste buffer; false when
// it has none.
bool DrawingSegmentToPaste(int unit, int level, int element, int segment);
// Leaves nothing in the paste buffer, so that no earlier drawing is placed again.
void PasteBufferEmpty();
// A symbol's drawing (item 1) of `unit` into the paste buffer; false when it has none.
bool SymbolDrawingToPaste(int unit, int number);
// The paste buffer placed with its origin at (x, y), turned by `angle`.
void PastePlace(double x, double y, double angle);

// The scale of a layout picture: the list scale when it is fixed or the extent is empty
// in x or y; else the picture fills the limit box on its tighter side.
double LayoutPictureScale(bool fixedScale, double listScale, const float extent[4], double widthLimit,
                          double heightLimit);
