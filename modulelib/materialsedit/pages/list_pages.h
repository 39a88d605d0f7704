// The materials list on plan pages (page kind 20, layer 3): the page geometry of one or
// two columns down a horizontal page or lines across a turned page, the cursor's flow
// over columns and pages, the loading and saving of the pages, and the drawing of every
// piece the list output engine hands over.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace materialsedit {

constexpr int32_t kMaterialsPageKind = 20;
constexpr int32_t kMaterialsPageLayer = 3;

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
// The text attributes and the frame measures of the run's page (`ListPage().page`),
// set again after a table's page break has loaded the next page.
void ListPageLayoutSet();
// Moves to the next column or page when `height` does not fit.
void ListPageSpaceCheck(double height);
void ListPageLoad(int32_t page);
void ListPageSave(int32_t page, int32_t writeTitle);
void PageListHeadingDraw();
void PageListTitleDraw();
// -2 the space check only, -1 the field line, 0 or more the field and place lines.
void PageFieldPlaceHeadingDraw(int32_t heading);
// The field and place heading a group header left pending, drawn before its first line.
void PageFieldPlaceHeadingPending();
void PageGroupTitleDraw(int32_t lines);
void WriteCostEstimatePage(const char* name);
void PageTotalsDraw();
void PageSeparatorLineDraw();

// The field whose pages a generation writes (the field current when the generation's
// dialog opened); 0 the current field.
int32_t& ListRunField();

}  // namespace materialsedit
