// The Russian-standard (GOST) layout of the device table: a page split into two half
// pages, each with a fixed header of Cyrillic captions (or the header frame a page
// template already carries), and the element list: a place line per place, then per
// group of alike devices their designations, names and count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GostLayout {
  double headerHeight = 15;
  double column1 = 20;
  double deviceColumn2 = 110, deviceColumn3 = 10;
  double cableColumns[4] = {26, 48, 18, 18};
  double tableWidth = 185;
  int templateFound = 0;
  double templateWidth = 0;
  int fullWidth = 0;
  int halfIndex = -1;    // -1 before the first page, 0 left half, 1 right half
  int row = -1;
};
GostLayout& GostLayoutState();

// Kind 1 device table, 2 cable table.
void GostSizesSet(int kind);
// The header frame a loaded page already carries: its width (0 none).
double GostTemplateScan(int kind);
bool GostTemplateColumns(int kind, double width, double height);
void DrawDeviceTableHeader();
// Whether the page holds two half pages (the template is not wider than half of it).
bool GostTwoHalves();
// The rows per page of the element list: the body height of the device table.
int GostBodyHeight();
// The place line of a device group in the element list.
void GostPlaceLine(int place, int listValue, int continued);
// The height of one element-list line in 2-unit steps.
int GostDeviceLineCount();
// The element-list rows of rows firstRow .. firstRow + count - 1: the rows used.
int GostElementRows(int firstRow, int count);
// Measures (draw 0) or writes the group's element rows: the name column, the designation
// column and the block's frame; the rows used on the half page where they end.
int GostElementRowsLayout(int draw, int firstRow, int count);
// The designations of the group (already shortened) in column 1 beside a name column
// nameRows high: broken onto the next half page or page where the rows per page end; the
// rows used on the half page where the block ends.
int GostDesignationColumn(int draw, const std::vector<std::string>& designations, int nameRows);
// The frame of a block `rows` high whose top is at `top`: the column lines, the bottom
// line, and from 5 rows on a row line every 8 units (not across column 1 with
// skipFirstColumn set).
void GostRowFrame(int rows, int skipFirstColumn, double left, double width, double top);
// The name column of a group: its type, then with the accessory items each distinct
// (type, nominal) pair of the 48 item slots with its count; the rows it takes below
// rowsBefore. `manufacturerLine` is the distributor line switch.
int GostNameColumnHeight(int draw, int count, int rowsBefore, int firstRow, int manufacturerLine);
// One entry of the name column (measured only with draw clear): its height in 2-unit rows.
int GostNameColumn(int draw, int count, int rowsBefore, int type, int nominal, int manufacturerLine, int itemLine,
                   const char* manufacturer);
// The rows of each place in ascending order of their list values (1-62), rows without
// one after them, each value's rows in the order they came.
void GostRowsListValueOrder();
// The device table's element list in GOST mode.
void BuildGostElementList();

// What the cable journal shares with the element list: the page's usable geometry, the
// table's edge and header, lines and the fixed header captions.
struct GostPageGeometry {
  double width = 420, height = 297, x = 0, y = 0;
  double blockWidth = 0, blockHeight = 0;
};
GostPageGeometry GostPage();
double GostTableWidth();
double GostTableLeft();
double GostHeaderTop();
double GostHeaderBottom();
void GostLine(int attribOffset, double x1, double y1, double x2, double y2);
// A block's closing line at y: across the table and up its outer edge on the left half,
// up the inner edge and across on the right half.
void GostBlockBottom(int attribOffset, double y, double edgeHeight);
// A header caption: colour 0, centred, 1.8 wide and 5 high on paper, in code page 1251.
void GostCaption(double x, double y, const char* utf8);
