// The settings dialogs of the picture lists: the layout symbol list ("DuvezidoBeallit")
// and the cabinet list ("SzekrenyBeallit"). Both are the picture cell block: the texts
// of a cell, scaled cells (true dimensions at one of the 22 scales) or a fixed cell
// size, the picture's size and offsets with their limits, the dimension line distances
// (layout only), the text size and the cells per row that fit. OK validates the sizes
// (asking about each out of range) and copies the block back; Cancel stores nothing.
#pragma once

#include "win32.h"

INT_PTR EditLayoutListSettings(HWND dialog);
INT_PTR EditCabinetListSettings(HWND dialog);
// The device list's dialog ("KeszulekBeallit"): the cell's parts (contents, identifier
// line, terminal property, one type per page), the function diagram, the element
// symbol rows and the layout pictures with the picture cell block.
INT_PTR EditDeviceListSettings(HWND dialog);
INT_PTR CALLBACK DeviceSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LayoutSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CabinetSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The module's texts of the cell block: the range questions and the labels, numbered
// apart from the module library's texts of the numbers the lists once used.
constexpr int kCellTextBase = 8000;
