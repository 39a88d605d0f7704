// The materials list as a specification table on plan pages (the plan settings' table
// form): one row per catalogue item of the specification's lists, the fixed columns on
// the left, the quantity columns of the fields or places across, total and comment on
// the right; quantity columns that do not fit go onto further column pages, rows that
// do not fit onto further pages under a repeated header. The pages are the list run's
// (list_pages.h); the last one stays loaded for the caller to save.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace materialsedit {

struct SpecificationTableRun {
  double X0 = 0, Y0 = 0, W = 0;
  double bottom = 0;             // rows stay above it
  double y = 0;
  int32_t perPage = 0;           // quantity columns without the right-hand columns
  int32_t perLastPage = 0;       // with them
  int32_t first = 0, end = 0;    // the column page's quantity columns, end exclusive
  int32_t morePages = 0;
  int32_t row = 0;
};
SpecificationTableRun& SpecificationTable();

// The whole run; 0, or 1 when it failed or was stopped.
int SpecificationTableGenerate();
void SpecificationColumnCapacity();
void SpecificationPageBottom();
// The quantity columns of the column page from `first` on, of `count` in all: as many as
// fit without the right-hand columns while more follow them, else as many as fit with
// them, the rest on the last page.
void SpecificationColumnPageTake(int32_t count);
// A new page under a repeated header when a row of `height` does not fit.
void SpecificationPageBreak(double height);
// The header with its top at y; the position below it.
double SpecificationHeaderDraw(double y);
void SpecificationRowLines(const LineAttrib& attrib, double x, double y, double width, double height,
                           int horizontalOnly);
void SpecificationRowDraw(int32_t kind, int32_t type, int32_t element, const char* name, const char* typeText,
                          const char* nominal1, const char* nominal2, const char* nominal3, const char* maker,
                          int32_t index);
void DeviceRowsDraw();
void TerminalRowsDraw();
void CabinetRowsDraw();
void MaterialRowsDraw();
void CableRowsDraw();

}  // namespace materialsedit
