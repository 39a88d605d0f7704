// The plan settings dialog "GeneralasBeallitBox" of the materials list pages: six pages
// on a tab control editing the plan settings in place (the table form and its column
// widths, the page layout, the line distances and text styles, the price and fitting
// columns, the context options, the step value with the defaults and the templates);
// OK keeps the edits, Cancel puts the settings back as they were. From its table page
// the list's common field and place names ("SetCommonDataBox") and the type data sheet
// kinds ("SetTypeDataSheetBox").
#pragma once

#include <cstdint>

#include "win32.h"

namespace materialsedit {

// The list's common names as "SetCommonDataBox" edits them: the mode (1: the common column
// first), the field and place captions, and whether OK changed any of them. The box
// edits the copy its LPARAM points to, so each caller keeps its own working copy.
struct ListCommonData {
  int32_t mode = 0;
  char field[18] = "";
  char place[18] = "";
  int32_t changed = 0;
};

INT_PTR CALLBACK MaterialPlansDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CommonDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TypeDataSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page shown when the dialog opens again (0 at the module's start).
int& MaterialPlansPage();

}  // namespace materialsedit
