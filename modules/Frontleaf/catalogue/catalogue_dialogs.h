// The boxes of the function type catalogue: the selection box that the element dialogs
// open to add or replace functions, the catalogue editor it opens, the entry box of one
// type and the sort box that the element dialogs use on their own list too.
#pragma once

#include <cstdint>

#include "catalogue/function_catalogue.h"
#include "win32.h"

constexpr const char kFunctionSelectTemplate[] = "IEC_61850_Function_Select_Box";
constexpr const char kFunctionEditTemplate[] = "IEC_61850_Function_Made_Box";
constexpr const char kFunctionEntryTemplate[] = "IEC_61850_Function_Made_New_Box";
constexpr const char kFunctionSortTemplate[] = "RendezABCBox";

// Reads the catalogue (a failure: 0, nothing shown beyond the error), runs the selection
// box with the caller's mode and result block, closes the catalogue and frees its image.
// 1 when the box ended with OK and the result is filled, 0 cancelled.
int FunctionCatalogueSelect(HWND owner);
// The sort box on a table of `count` entries: 1 when it was sorted into a new order.
int FunctionSortBox(HWND owner, int32_t count, logicalnodes::FunctionTypeEntry* entries);

INT_PTR CALLBACK FunctionSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionCatalogueEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionTypeNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionTypeModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
