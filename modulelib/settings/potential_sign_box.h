// The potential sign settings box "SetPotencialSignBox": the style of the signs that
// show the wire numbers on the circuit diagrams, edited on a working copy of the
// settings record's sign record and written back on OK.
#pragma once

#include <cstdint>

#include "stores/potential_sign_style.h"
#include "win32.h"

namespace settings {

// The option flags of the record.
constexpr int32_t kSignFrame = 0x1;
constexpr int32_t kSignFilled = 0x2;
constexpr int32_t kSignMarkedFill = 0x4;
constexpr int32_t kSignRounded = 0x8;
constexpr int32_t kSignFixedSize = 0x10;
constexpr int32_t kSignLeader = 0x20;
constexpr int32_t kSignTick = 0x40;

// A frame or a fill gives the sign a body, for which the corners, the size and the
// margins count.
bool PotentialSignHasBody(const modulekit::PotentialSignRecord& record);
// A value left outside its range becomes the nearest bound.
double PotentialSignValueHeld(double value, double minimum, double maximum);

// Where the preview shows its sample, from the record's place and direction codes: the
// short wire (x0, y0, x1, y1) in the window (-10, -10)..(10, 10), the sign's anchor on
// it, its alignment to the anchor (1 left, 2 right, 3 above, 4 below) and angle in
// degrees, and whether it is drawn as a marked potential. The sign itself is the logical
// pages' sign drawing (potential_sign_sample.h).
struct PotentialSignSampleSpot {
  double wire[4];
  double x, y;
  int32_t alignment;
  double angle;
  bool marked;
};
PotentialSignSampleSpot PotentialSignSampleSpotOf(const modulekit::PotentialSignRecord& record);

INT_PTR PotentialSignBoxOpen(HWND owner);
INT_PTR CALLBACK SetPotencialSignDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
