// The pages of the template libraries' file dialogs: the rows of a box connection-point
// template, and the device's box terminals beside the template's entries, each in a
// tab of the hook dialog.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "win32.h"

// The row fillers: one row per template entry or per box terminal of the working copies
// (the device's box terminal count with a type, else up to the last terminal on a box).
void FillBoxConnectsTemplateRows(HWND list, ListControlDesc* record);
void FillBoxTerminalWorkRows(HWND list, ListControlDesc* record);
void FillFunctionsTemplateRows(HWND list, ListControlDesc* record);
// The device's own box terminals and symbol parts: every slot of a typed device, else up
// to the last terminal on a box or the last defined part.
void FillBoxTerminalRows(HWND list, ListControlDesc* record);
void FillSymbolPartRows(HWND list, ListControlDesc* record);

// The painters of the two lists.
void DrawBoxTemplateRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
void DrawTemplateBoxTerminalRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);

// The page of tab 0 (the template's rows) and of tab 1 (the device beside the template).
INT_PTR CALLBACK SblConnectsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Creates the page of the tab inside the tab control's display area.
HWND BoxTemplatePageCreate(HWND tabControl, int32_t tab);

// The device's box terminals: with mode 1 their function texts against the function
// template (green where equal, red where they differ, yellow where the template's text
// is empty and "EmptyFunctionRead" is on) and the matched entry's text beside; with mode
// 0 the function text, the box part and the page reference.
void DrawBoxTerminalRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode);
// The device's symbol parts from the working copies, a picture and a line per connection:
// with mode 1 the picture first, the function texts coloured against the function
// template and the matched entries' texts beside; with mode 0 where the part is placed
// first, then the picture, the connections and their functions.
void DrawSymbolPartRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode);
// The function template's entries: matched entries in the window colour, their text green
// when it equals the device's and red when it differs, unmatched ones on grey (load);
// every entry plain (save).
void DrawFunctionTemplateRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// The three pages of the function template file dialogs: the template's entries, the
// device's symbol parts and its box terminals.
INT_PTR CALLBACK FunctionTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxTemplateFunctionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND FunctionTemplatePageCreate(HWND tabControl, int32_t tab);
