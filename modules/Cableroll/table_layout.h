// The table layout of the cable lists: the usable area of a plan page, a table placed
// across the page or turned by 90 degrees, centred or in one of two table columns, the
// test whether a row still fits (moving on to the next column or page when it does not),
// the row frames, the table titles and the texts and lines of a table written at its
// current point. "Along" is the reading direction of a row, "down" the direction in
// which rows follow each other.
#pragma once

#include <cstdint>

#include "grafik_record.h"

enum TableKind : int32_t {
  kTableByPlace = 101,
  kTableCableList = 102,
  kTableQuantity = 103,
  kTableCableEnds = 104,
  kTableBetweenFields = 105,
};
enum ListMode : int32_t { kListOrdinary = 0, kListOptical = 1, kListPatch = 2 };

struct TableLayout {
  double x = 0, y = 0;          // the next row's corner in page coordinates
  double angle = 0;             // the text direction
  int32_t kind = 0;
  int32_t mode = kListOrdinary;
  double a = 0;                 // table width
  double w = 0, h1 = 0, hn = 0, left = 0;
  double top = 250;
  double fitWidth = 0, fitHeight = 0;
  int32_t column = 1;
  // Working copies made at each table's start: right-aligned data, header cells and
  // serial numbers (middle left).
  TextAttrib dataRight{}, headCell{}, serial{}, nameCell{};
};
constexpr double kTableMarginX = 10;
constexpr double kTableMarginY = 10;
TableLayout& Layout();

// The host's title-block frame of the page: whether it is set, the heights of the title
// block on the first and on the following pages and the margin left of the drawing.
struct TableTitleBlockFrame {
  bool set = false;
  double firstBlock = 0, leftMargin = 0, followingBlock = 0;
};
TableTitleBlockFrame TableTitleBlockFrameGet();

// The usable area of the page: within the drawing limits beside the title-block frame
// when the host has one, else the values a plan page of the system has.
struct TablePageArea {
  double w, h1, hn, left;
};
TablePageArea TablePageAreaGet();

void TableMove(double& x, double& y, double along, double down);
// The page point `along` and `down` from the current point.
void TablePoint(double along, double down, double& x, double& y);
// The table width of the current kind and mode.
double TableWidth();
void TableLayoutStart(int32_t allowColumns);
void TableGeometry(int32_t allowColumns);
// 0 when a row of `rowHeight` still fits; 1 otherwise, having moved to the next column or
// page when `act` is set.
int TableRowFits(int32_t allowColumns, int32_t act, double rowHeight);
void TableRowFrame(const LineAttrib& line, double width, double height);
// The title at the current point (with the context mark when the titles are context
// texts), down by the header gap; appended to the automatic page title when `autoTitle`.
// `heightForTurned` is the page height a turned table centres the title on (0: the
// current page's).
void TableTitle(const char* text, bool autoTitle, double heightForTurned = 0);

// Texts and lines at positions relative to the current point.
void TableText(const TextAttrib& attrib, double along, double down, const char* text);
void TableLine(const LineAttrib& line, double along1, double down1, double along2, double down2);
// One line record through `count` points given `along` and `down` from (along, down).
void TablePolyline(const LineAttrib& line, double along, double down, const double (*points)[2], int count);
// The polyline and text writers' screen echo while the pages are shown.
bool TableScreenDraw();

// The page number before which a run's first table stands, the table-placed flag, the
// list mode and the plan-output flag of a run.
struct TableRun {
  int32_t tablePlaced = 0;
  int32_t planOutput = 0;
};
TableRun& TableRunState();
// Saves the page being filled and loads the next one.
void TableNextPage();
void TableLoadNextPage();
