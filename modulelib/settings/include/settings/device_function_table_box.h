// The device function table of the chart module, "DeviceFunctionTableSet": whether it
// is drawn, its text attribute, its size and one option, on copies of the settings
// record's fields that reach the record on OK.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ProjectSettingsRecord;
}  // namespace modulekit

namespace settings {

constexpr int32_t kDeviceFunctionTableHelpTopic = 133;
constexpr int32_t kDeviceFunctionSizeMinimum = 20;
constexpr int32_t kDeviceFunctionSizeMaximum = 80;

// The box placed to the right of the control of `controlId` of `dialog`.
// The table's fields of the record at their defaults: drawn, the size applying, 35 mm.
void DeviceFunctionTableDefaults(modulekit::ProjectSettingsRecord& record);
INT_PTR DeviceFunctionTableSetOpen(HWND dialog, int controlId);
void DeviceFunctionTableControlsShow(HWND dialog);
INT_PTR CALLBACK DeviceFunctionTableSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
