// The drawing aids of the name text dialogs (terminal names, connection names): the 3 x 3
// position picker, and the two offset trackbars, one under and one right of the dialog's
// sample, each in 16 steps over -range..range, with the offset a position gives.
#pragma once

#include <cstdint>

#include "win32.h"

namespace raster {

constexpr int32_t kPositionTrackbarSteps = 16;

struct PositionTrackbars {
  HWND horizontal = nullptr, vertical = nullptr;
};

// The picker: control 2050 white with a black border and a dotted cross through its
// middle, and in each of 2051-2059 a small square, black for the chosen position (0-8).
void DrawPositionPicker(HWND dialog, int32_t position);

// The sample moved inside the frame (the sample's own rectangle when both ids are the
// same), the trackbars under and beside it, range 0-16.
void PositionTrackbarsCreate(HWND dialog, int frameId, int sampleId, PositionTrackbars* bars);
// The trackbars of the name dialog shown now: sample 1616 placed in its frame 10304.
PositionTrackbars& DialogPositionTrackbars();
void CreatePositionTrackbars(HWND dialog);
// The offset of a position: dx from -range (0) to +range (16), dy from +range to -range.
double PositionTrackbarDx(int32_t position, double range);
double PositionTrackbarDy(int32_t position, double range);
// The trackbars put on the positions of the offset, cut at the range's ends.
void PositionTrackbarsSet(const PositionTrackbars& bars, double dx, double dy, double range);

}  // namespace raster
