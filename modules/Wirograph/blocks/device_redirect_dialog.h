// The device redirection list "DeviceBlockControlBox" of a block paste: every device
// and device part of the block with what the block stores, what the redirection made
// of it and why; a row is redirected to another catalogue type and data entry, switched
// off and on or freed of its redirection, and every change runs the device pass again.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "list_control.h"
#include "win32.h"

namespace circuit {

// 0 when the list ended with OK (the catalogue keeps the changed redirections), 1
// otherwise; 0 at once for a block without devices.
int32_t ShowDeviceBlockControlBox(HWND parent);
INT_PTR CALLBACK BlockDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillDeviceRedirectList(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// Device `device` (part `part`, -1 the device) as stored or as the pass left it, its
// symbols' frames side by side in a strip 30 mm high, its terminals after them.
void DevicePreviewDraw(HDC dc, const RECT& cell, int32_t device, int32_t part, int32_t result, int32_t focused);
// The text shortened in place ("..." at its end) until it is no wider than `width`
// user units in the attribute.
void TextFitToWidth(char* text, double width, TextAttrib* attribute);

}  // namespace circuit
