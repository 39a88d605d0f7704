// The radius and diameter fields of the radius dialog and the polar array dialog: one
// value shown twice (32001 the radius, 32005 the diameter), its spin buttons (32002/32003,
// 32006/32007) and its stored values (32019, 32020); a field the dialog sets itself does
// not write back through its change notice.
#pragma once

#include "win32.h"

namespace qvdimens {

struct RadiusFields {
  double radius = 0;
  bool guard = false;

  // Both fields with "%-9.2f" and the drawing's unit.
  void Show(HWND dialog);
  // The control's message handled; false when it is none of the pair's.
  bool Command(HWND dialog, int id, int code);
  // The radius typed in the field (from 0.001), taken at OK.
  void TakeTyped(HWND dialog);
};

}  // namespace qvdimens
