// The materials list on plan pages (page kind 20, layer 3): the page geometry of one or
// two columns down a horizontal page or lines across a turned page, the cursor's flow
// over columns and pages, the loading and saving of the pages, and the drawing of every
// piece the list output engine hands over.
#pragma once

#include <cstdint>

#include "grafik_record.h"

constexpr int32_t kMaterialsPageKind = 20;
constexpr int32_t kMaterialsPageLayer = 3;

// The "MaterialPlans" values the page writer reads (the module's plan settings fill them;
// until then they hold the built-in defaults).
struct MaterialPlanPageSettings {
  int32_t StartPage = 2;
  int32_t PageScape = 1;
  int32_t PageStep = 0;
  int32_t Coulomn = 2;
  int32_t ContextZiradad = 0;
  int32_t ContextRefresh = 1;
  int32_t ContextName = 1;
  int32_t GenDlgClose = 1;
  int32_t PointX = 50;
  int32_t PointY = 50;
  TextAttrib HeaderText{2, 0, 0, 0, 4, 1, 0, 1, 0, 0, 2.25, 6.0, 0};
  TextAttrib DataText{1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1.5, 5.0, 0};
  TextAttrib TetelText{0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1.5, 4.0, 0};
  LineAttrib SeparatorLine{0, 0, 2};
  double Line1Dist = 6.0;
  double Line2Dist = 5.0;
  double TetelDist = 4.0;
  double TetelSpace = 0.0;
  double TetelIn = 35.0;
  double PieceIn = 100.0;
  double QuantityIn = 135.0;
  double OneIn = 170.0;
  double AllIn = 190.0;
  double SzumPriceIn = 135.0;
  double SzumPriceQIn = 190.0;
  double SzumFitIn = 135.0;
  double SzumFitQIn = 190.0;
  int32_t TetelRow = 1;
  int32_t PieceRow = 1;
  int32_t QuantityRow = 1;
  int32_t FitZero = 1;
  int32_t DoupleSzumma = 1;
  int32_t TerminalOut = 0;
};
MaterialPlanPageSettings& MaterialPlanPages();

// The page geometry of the run, set by `ListPageSetup`.
struct ListPageGeometry {
  int32_t page = 1;
  int32_t column = 1;
  double W = 410, H1 = 242, H2 = 269, X0 = -8, Y0 = 245;
  double columnWidth = 0, columnHeight = 0;
  double x = 0, y = 0, angle = 0;
  TextAttrib dataCentred{};
  TextAttrib itemRight{};
  // The heading of a group (-1 the field, 0 or more a mounting place) that the next group
  // title draws first; -3 none.
  int32_t pendingHeading = -3;
};
ListPageGeometry& ListPage();

constexpr double kListPageMargin = 10;

// Takes the current page, sets the geometry for it and loads it.
void ListPageSetup();
// Moves to the next column or page when `height` does not fit.
void ListPageSpaceCheck(double height);
void ListPageLoad(int32_t page);
void ListPageSave(int32_t page, int32_t writeTitle);
void PageListHeadingDraw();
void PageListTitleDraw();
// -2 the space check only, -1 the field line, 0 or more the field and place lines.
void PageFieldPlaceHeadingDraw(int32_t heading);
void PageGroupTitleDraw(int32_t lines);
void WriteCostEstimatePage(const char* name);
void PageTotalsDraw();
void PageSeparatorLineDraw();

// The field whose pages a generation writes (the field current when the generation's
// dialog opened); 0 the current field.
int32_t& ListRunField();
