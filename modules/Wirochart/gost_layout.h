// The Russian-standard (GOST) layout of the device table: a page split into two half
// pages, each with a fixed header of Cyrillic captions (or the header frame a page
// template already carries), and the element list: a place line per place, then per
// group of alike devices their designations, names and count.
#pragma once

#include <cstdint>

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
// The element-list rows of rows firstRow .. firstRow + count - 1: the rows used.
int GostElementRows(int firstRow, int count);
// The device table's element list in GOST mode.
void BuildGostElementList();
