// The heading of the cables that arrive at a field through a field connection, in the
// cable table: its band's line and fill and its two texts, edited in "SetFieldKabel"
// with a preview on which a click opens the attribute of the element hit.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ProjectSettingsRecord;
}  // namespace modulekit

namespace settings {

constexpr int32_t kFieldCableHeadingHelpTopic = 112;

// The command of a click at (x, y) of the preview's band (0..120 by 0..12, the texts at
// mid height 6): 32102 the lines, 32103 the fill, 32104 the title, 32105 the
// designation; 0 outside the preview.
int FieldCableHeadingHit(double x, double y, double titleWidth, double titleHeight, double designationWidth,
                         double designationHeight);

// The heading's band and texts of the record at their defaults.
void FieldCableHeadingDefaults(modulekit::ProjectSettingsRecord& record);
INT_PTR SetFieldKabelOpen(HWND owner);
INT_PTR CALLBACK SetFieldKabelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The sample heading painted into the preview control (32101), and a click on it: the
// command of the element under the cursor is posted to the box.
void FieldCableHeadingPreviewPaint(HWND dialog, int control);
void FieldCableHeadingPreviewClick(HWND dialog);

}  // namespace settings
