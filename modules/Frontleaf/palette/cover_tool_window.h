// The cover page's element tool window: beside the cursor, for the element it rests on or
// the one selected, a title, the element's information rows (designation, type, maker,
// kind and label of a device; the bus wire or function wire of a line; the device
// element of a Planwise group; the table of a main apparatus table; the kind, target,
// labels and wire of a page connect) with its layer and attributes, and below them its
// points or reference data. The lists keep their column widths in
// "UserList.ini".
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// Window kinds, by the element they show.
constexpr uint8_t kToolBusWireLine = 2, kToolText = 5, kToolSymbolGroup = 248, kToolMainTable = 201,
                  kToolPlanwiseElement = 202, kToolFunctionWireLine = 203, kToolPageConnection = 204;

// The window kind of an element (record kind, graphic type, a group's name); 0 for one the
// window does not show.
uint8_t CoverToolWindowKind(uint8_t recordKind, int32_t graphicType, const char* groupName);

// The application hook's operations 9 (`hover` 1) and 10: 1 when the window opened for
// the element the work area holds.
int32_t ShowElementToolWindow(uint8_t recordKind, int32_t hover);
INT_PTR CALLBACK ElemToolWindowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The information rows of the shown element.
void FillElementInfoList(HWND list, ListControlDesc* record);
// A click on row `row` of the information list at `x` pixels from its left edge: on a
// row's button its sub-window opens (a device's label or functions, a page connect's
// name or field label; a beep when one is open already or the row's button has no
// sub-window), anywhere else an open one closes.
void ElemToolRowClick(HWND dialog, int row, int x);
// The row of the information list that became selected, by its row flags: a row with a
// button opens its sub-window as the click on the button does, any other closes it.
void ElemToolRowSelect(HWND dialog, intptr_t rowFlags);
// The two position rows of the label sub-window.
void FillLabelPositionRows(HWND list, ListControlDesc* record);
// The open sub-window of the tool window, null for none.
HWND CoverToolSubWindow();
