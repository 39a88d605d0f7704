// The comparison window that opens over a resting cable row of the cable list editor:
// every attribute as read and, where the change detection found a difference, the
// edited value in red. Measured once when the window opens (which sizes it), painted on
// every paint request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cables/cable_edit_table.h"
#include "win32.h"

namespace circuit {

// One row of the comparison: its label, the value as read and the edited value (shown
// only when `changed`), with the check picture of a flag row.
struct ComparisonRow {
  std::string label;
  std::string oldValue, newValue;
  bool changed = false;
  int32_t oldPicture = -1, newPicture = -1;  // -1 none, 0 unchecked, 1 checked
  bool oldFaulty = false;                    // "-Hibás-" in red after the old value
  bool rule = false;                         // a separator line before the row
  bool emphasis = false;
};
std::vector<ComparisonRow> CableComparisonRows(const CableEditEntry& entry, const CableListFilter& filter);

// The three column widths kept between the measure and the paint passes.
struct ComparisonColumns {
  int32_t label = 0, oldValue = 0, newValue = 0;
};
ComparisonColumns& CableComparisonColumns();

int32_t CableComparisonPaint(HWND window, HFONT emphasis, int32_t paint);
INT_PTR CALLBACK CableComparisonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the window for table entry `index` at the cursor, inside the editor's list.
void CableComparisonOpen(HWND editor, int32_t index);

}  // namespace circuit
