// The element tool window of a stamp field: a text of the stamp whose graphic type names
// a stamp field, picked or hovered with the graphic base's element tool, shows the
// field's name, its layer, its text with its attributes and its reference data in the
// module's "ElemToolDlg". The hook routes the base's tool notices to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plans/element_info_window.h"
#include "win32.h"

// The element tool hook of the host record: notice 9 (the hovered element, the screen
// refreshed when the window closes) and 10 (the selected element) open the window for a
// stamp field's text of record type `type`; 1 when it opened, else 0.
int32_t StampFieldToolHook(int32_t notice, intptr_t type, intptr_t record, intptr_t count);
// 1 when the text of the work area is a stamp field's and its window opened.
int32_t StampFieldToolCheck(int32_t type, int32_t refresh);
INT_PTR CALLBACK StampFieldToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The field position whose code the graphic type names; -1 when none has it.
int StampFieldOfGraphicType(int32_t graphicType);
// The window's title and the label of its field row (string 405 without its dots).
std::string StampFieldToolLabel();
// The rows the window shows above the text's attributes: the field and the layer of the
// work area's text of that graphic type.
std::vector<modulelib::ElemToolRow> StampFieldToolRows(int32_t graphicType);

// The hook put into the host record at the start and taken out at the stop.
void StampFieldToolHookInstall();
void StampFieldToolHookRemove();
