// The plan register laid out as drawing records on consecutive register pages: the
// title, the volume headings, a heading per field and per plan kind group, the column
// headings at the top of a page, and a row per listed plan with its columns. A pass
// either counts (moves the pen and the page number only) or draws (writes the records,
// saving and loading the pages as it goes). The entries are the collected register
// entries of the documentation output; the breaks its volume break list.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "register/plan_list_settings.h"

// The pen, the columns and the page area of the page being laid out, in page mm.
struct RegisterLayoutState {
  double X = 0, Y = 0;                   // the pen
  double ColX[kRegisterColumns] = {};    // each column's offset from the pen
  double TW = 0;                         // the table width
  double W = 0, H = 0, H1 = 0, H2 = 0;   // the usable area: width, height (first page, later pages)
  double L = 0, T = 250;                 // its left edge and top
  double D = 0;                          // the text direction
  int32_t volumes = 0;                   // the volume count of the counting pass
  int32_t russian = 0;                   // the two-column form of the Russian edition
  int32_t formColumn = 0;                // its column on the page: 0 left, 1 right
};
RegisterLayoutState& RegisterLayout();

constexpr double kRegisterMarginX = 10.0;
constexpr double kRegisterMarginY = 10.0;

// The register's text positions (header 4, the others 3) and directions forced, and the
// text direction taken from the orientation.
void RegisterTextDefaults();
// The column offsets and the table width from the column order, the page area beside
// the host's title-block frame (or the plan page's), and the pen placed for the current
// page.
void RegisterPageGeometry();
// Loads a register page for the drawing pass, its layer of the register shown.
void RegisterPageLoad(int32_t page);
// The page point at column offset c and row offset r from the pen.
void RegisterPosition(double c, double r, double& x, double& y);
// 0 when a row of height h still fits below the pen; else 1, having ended the page and
// started the next one when `advance` is set (the drawing pass saves and loads pages).
int RegisterRowFits(int32_t draw, int32_t advance, double h);
void DrawColumnHeadings(int32_t draw);
// The closed frame of a row of height h at the pen.
void DrawRowFrame(const LineAttrib& line, double h);
// One pass of the register over the collected entries; `ownPages` is the page count the
// register's own entry shows. Non-zero when the entries ran out, 0 when the run was
// stopped or there was no entry.
int BuildPlanRegisterPages(int32_t draw, int32_t ownPages);
// The Russian edition's form: two form columns a page, each 185 mm wide with the plan
// number, its name and its note; layoutPart 0 lists every kind but the layout and
// fitting plans, 1 only those.
bool RegisterRussianForm();
int BuildPlanRegisterRussianPages(int32_t draw, int32_t ownPages, int32_t layoutPart);
void DrawRussianColumnHeadings(int32_t draw);
// The row lines of a form row of height h: the dividers, the right edge, the bottom and,
// when asked, the left edge.
void DrawRussianRowLines(const LineAttrib& line, double h, int32_t leftEdge);
// The pen below the usable area, so that the next row starts a new page.
void RegisterPenBelowArea();
// The documentation output's register walk (volume count, collection, list) set from the
// register settings.
void RegistryListFromPlanList();
