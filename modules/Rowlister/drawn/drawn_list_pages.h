// The canvas of the six drawn lists: one cell per catalogue item on list pages (page
// kind 14), cells flowing left to right and row by row over a page and on to the next
// up to page 2,048; the lists' line attributes and text styles, the label texts, and the
// list of assigned groups that symbol cells share.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

enum DrawnListKind : int32_t {
  kDrawnFrames = 1,
  kDrawnCircuitSymbols = 2,
  kDrawnSingleLine = 3,
  kDrawnLayoutSymbols = 4,
  kDrawnCabinets = 5,
  kDrawnDevices = 6,
};

// The top of the cell area; a cell at flow position (left, top) has its top-left corner
// at (X0 + left, 255 - top).
constexpr double kListTopOrigin = 255;

struct ListCellFlow {
  int32_t kind = 0;
  int16_t pageCount = 0;  // 0 before the first cell, at most 2,048
  double top = 0, left = 0, rowHeight = 0, cellWidth = 0;
  double usableWidth = 410, usableHeight = 266;
};
ListCellFlow& CellFlow();

// The corner of the cell reserved last.
double CellX();
double CellY();

// The lists' lines: cell outlines and rules, dimension marks, separators.
const LineAttrib& ThinLine();
const LineAttrib& ColourTwoLine();
const LineAttrib& ThickLine();
// The attribute of text style 1-11 (any other number: style 1).
TextAttrib ListTextStyle(int style);

// The label texts, once per module run; `id` one of their numbers.
void LoadListLabels();
const char* ListLabel(int id);
// "%-3i" and the degree word: the rotation of a turned picture.
std::string RotationText(int degrees);

// The list of `kind` begins: the kind in the settings and the page record (page kind
// 14), no page yet, the title block data of the list filled.
void StartDrawnList(int32_t kind);
// Room for a cell of height h and width w: -1 on the open page, 2 on a new page (and at
// the page limit, where the run is stopped with message 502).
int ReserveListCell(double h, double w);
// The work polyline moved by (x, y) into the page, drawn at once while pages are shown.
void WritePolylineAt(double x, double y);
// A text of a style at (x, y); an empty text and one beginning with "?" are not written.
void ListText(int style, double x, double y, const std::string& text);
// The outline of the cell just reserved, of width w and height h.
void CellOutline(double w, double h);
// True while the run may go on.
bool ListRunGoesOn();
// Whether written records are drawn at once.
bool ListPagesShown();

// The assigned groups of a symbol element, from the database's group table (read once
// per list) under the label at `y` (style 3 at `labelX`, the names style 2 at `valueX`,
// 3 apart); false when the table or the element's set cannot be read, which ends the
// cell. `y` is left on the last row written.
bool AssignedGroupsWrite(int unit, int kind, int element, const char* label, double labelX, double valueX, double& y);
// The group table is read again at the next list.
void AssignedGroupsForget();

// The list's last page saved, its markers kept and the group's pages above it deleted.
void DrawnListEnd();
