// Internal to the text units: the font metrics table that text measures come from and
// the pieces of text drawing that the fonts unit and the text drawer share.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace drawrender {

#pragma pack(push, 1)
// Widths in units of a font 250 wide and 500 high.
struct FontMetricsEntry {
  int32_t height64;              // height of character 64 in the measuring font
  double widths[256];
  double boldWidths[256];
  char face[40];                 // what the entry was measured with
  uint8_t charSet;
};
#pragma pack(pop)
static_assert(sizeof(FontMetricsEntry) == 4141);

extern FontMetricsEntry g_FontMetrics[8];

// A slot outside 0..7 is read as slot 0, so that a damaged attribute never reaches past
// the table.
int32_t FontSlotIndex(int32_t slot);
// Measures one slot into the metrics table unless it already holds the slot's face and
// character set in use.
void MeasureFontSlot(HDC dc, int32_t slot);
// The text cell outline of a text at a pixel position, turned by an angle (y down).
void DrawTextFrame(HDC dc, int32_t x, int32_t y, double angle, int32_t alignment, double width, double height);

}  // namespace drawrender
