// The device pass of a fitting plan: every device of the current place that is not on a
// rail becomes one or more blocks of 5-unit columns laid along the bands of the pages,
// with its frame, header texts and continuation arrows.
#pragma once

#include <cstdint>

namespace fittingplans {

// The page geometry of a pass.
struct FittingPageGeometry {
  int32_t cablePlaces = 7;   // Q, per side
  int32_t height = 24;       // H, rows of a block
  int32_t bandOffset[2] = {19, -6};
  int32_t columns = 79;      // N, per band
  double x0 = 0;
  double y0 = 35;
};
FittingPageGeometry& FittingGeometry();
// Sets the geometry from the GOST option and the page frame.
void FittingGeometrySet();

// The placement state of the pass.
struct FittingPlacement {
  int32_t band = -1;
  int32_t column = -1;
  int32_t carryColumn = 0;    // kept across devices and passes
  int32_t titlePending = 0;
  int32_t blocks = 0;         // blocks placed in the pass
};
FittingPlacement& FittingPlacementState();

void DrawFittingDevices();
// -1 the block fits on the current page, 2 a new page was begun.
int32_t PlaceDeviceBlock(int32_t& band, int32_t& column, int32_t& newPage, int32_t width, int32_t& titlePending,
                         int32_t labelled);
void DrawDeviceBlockFrame(int32_t hasCables, int32_t width, int32_t band, int32_t column, const char* header1,
                          const char* header2, int32_t apparatus, int32_t labelMode, int32_t labelWidth);
void DrawBlockContinuationArrow(int32_t direction, int32_t band, int32_t column, int32_t width);
// The left edge and base line of a block at (band, column).
double BlockLeft(int32_t column);
double BlockBase(int32_t band);

// Over the current device (1-based ranges).
int32_t SymbolSectionWidth(int32_t first, int32_t last);
int32_t HasLabelTexts(int32_t firstSymbol, int32_t endSymbol, int32_t firstTerminal, int32_t endTerminal);
void LabelColumnWidth(int32_t firstSymbol, int32_t endSymbol, int32_t firstTerminal, int32_t endTerminal,
                      int32_t& width);
int32_t SymbolPointsHaveCables(int32_t first, int32_t last);
int32_t TerminalsHaveCables(int32_t first, int32_t last);

// The device order table: record index and has-labels flag, from index 1.
struct DeviceOrderEntry {
  int32_t record = 0;
  int8_t labelled = 0;
};
int32_t OrderDevicesByLabels(DeviceOrderEntry* order, int32_t capacity);

}  // namespace fittingplans
