// The Russian equipment specification: under the GOST form (bit 0x10000 of the host's
// option word) the materials and cost-estimate list pages are drawn as a ruled table of
// nine columns with its two-row header of code page 1251 captions, one ruled row per
// item with its catalogue names or its wrapped data sheet text, centred title rows, and
// a new page with the header again when the rows reach the title block.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace materialsedit {

struct ListSpecificationWriter;


// One table at a time: its place on the page, the pen and the row source.
struct RussianSpecificationState {
  double x0 = 0, y0 = 0, width = 0;
  double y = 0;                  // the upper edge of the next row
  double bottom = 0;             // rows stay above it
  int32_t position = 0;
  int32_t kind = 0, unit = 0, first = 0, second = 0;
};
RussianSpecificationState& RussianSpecification();

void SpecificationTableStart();
// Draws the header above `top`; the lowest row position of the page.
double DrawRussianSpecificationTable(double x0, double top, double width);
void SpecificationPageBreakCheck();
void SpecificationTitleRowWrite(TextAttrib attrib, int32_t newPage, int32_t line, const char* text);
void SpecificationRowSourceSet(int32_t kind, int32_t unit, int32_t first, int32_t second);
void SpecificationRowWrite(const char* code, double quantity);
void SpecificationRowFrame(const LineAttrib& attrib, double x, double y, double width, double height,
                           int32_t linesOnly);
double SpecDeviceNameCells(int32_t unit, double x, double y, int32_t type, int32_t nominal);
double SpecCableNameCells(int32_t unit, double x, double y, int32_t cableType, int32_t construction);
double SpecMaterialNameCells(int32_t unit, double x, double y, int32_t group, int32_t material);
double SpecTerminalNameCells(int32_t unit, double x, double y, int32_t group, int32_t terminal);

// The list pages' writer of the GOST form, for the run's output state.
const ListSpecificationWriter& RussianSpecificationWriter();

}  // namespace materialsedit
