// The metrics table of the drawing's eight font slots, from which every text measure in
// user units is taken without a device, and its measuring; the renderer's font check
// measures the slots it substituted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace drawdb {

#pragma pack(push, 1)
// Widths in units of a font 250 wide and 500 high.
struct [[gnu::packed]] FontMetricsEntry {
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
// A face name copied and cut to the buffer.
void FaceCopy(char* out, size_t size, const char* face);

}  // namespace drawdb
