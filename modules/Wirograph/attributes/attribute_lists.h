// The fillers of the element tool windows' lists: the attribute list of the shown
// element, its traced points and raster position, the cores of its cable, the
// terminals of its box device and the symbol data of its device.
#pragma once

#include "list_control.h"
#include "win32.h"

void FillElementAttributeList(HWND list, ListControlDesc* record);
void FillTracedPointRows(HWND list, ListControlDesc* record);
void FillRasterPositionList(HWND list, ListControlDesc* record);
void FillCableCoreList(HWND list, ListControlDesc* record);
void FillBoxTerminalList(HWND list, ListControlDesc* record);
void LoadDeviceSymbolData();
