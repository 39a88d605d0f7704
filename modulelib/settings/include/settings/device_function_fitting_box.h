// The device function box "DeviceFunctionFittingSet" of the fitting plan graphics box:
// whether and how the fitting plans write the device function texts beside a device, with
// their text attribute and their fixed size. It works on copies and writes on OK only.
#pragma once

#include <cstdint>

#include "win32.h"

namespace settings {

constexpr int32_t kDeviceFunctionFittingHelpTopic = 134;

// Option bits of the box: drawing on, fixed size, the second way of sizing, vertical.
constexpr int32_t kFunctionFittingOn = 0x01, kFunctionFittingFixed = 0x02, kFunctionFittingPlace = 0x08,
                  kFunctionFittingVertical = 0x10;
constexpr int32_t kFunctionFittingSizeMin = 20, kFunctionFittingSizeMax = 125;

// Runs the box beside the owner's button 32120; 1 OK, 0 Cancel.
INT_PTR DeviceFunctionFittingSettings(HWND owner);
INT_PTR CALLBACK DeviceFunctionFittingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
