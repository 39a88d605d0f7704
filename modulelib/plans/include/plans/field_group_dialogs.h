// The grouped field lists, the modeless field group window "FieldGroupDlg" and the
// field selection dialog "MezoKijelolBox" over the project's field groups.
#pragma once

#include "frame/list_ctrl.h"
#include "plandata/field_groups.h"
#include "win32.h"

namespace modulelib {

void FieldListFill(HWND list, ListControlDesc* record, int withCommonPart, int chosenField);
void FieldListViewFill(HWND list, ListControlDesc* record, int chosenField);
void FieldGroupListFill(HWND list, ListControlDesc* record);

typedef void (*FieldGroupCallback)(int group, int row);
void FieldGroupDlgShow(HWND owner, FieldGroupCallback callback);
void FieldGroupDlgPlace(HWND owner, int controlId, HWND groupWindow);
// Destroys the field group window when it is open.
void FieldGroupDlgClose();
HWND FieldGroupWindow();
INT_PTR CALLBACK FieldGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FieldGroupSelect(HWND list, int row);

// Colours of the owner-drawn rows (text on background).
void FieldRowColours(LPARAM itemData, UINT itemState, int marksShown, COLORREF* background, COLORREF* text);
void FieldGroupRowColours(LPARAM itemData, UINT itemState, COLORREF* background, COLORREF* text, int* bitmap);
typedef void (*FieldColumnProc)(HDC dc, const RECT* cell, int fieldIndex, int marked);
void FieldListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, int marksShown, int extraColumn,
                       FieldColumnProc column);
void FieldGroupItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
// The six "FieldGroup%i" bitmaps the group rows are painted with, loaded once; the row
// height they give. Whoever paints group rows deletes them when its window closes.
int FieldGroupBitmapsLoad();
void FieldGroupBitmapsDelete();
// One of the six loaded bitmaps (null before the load).
HBITMAP FieldGroupBitmap(int index);
void FieldMarkIconDraw(HDC dc, const RECT* cell, int fieldIndex, int marked);
void GroupRowInsert(HWND list, ListControlDesc* record, LPARAM itemData);
void GroupFieldRowsInsert(HWND list, ListControlDesc* record, int group, int withCommonPart, int chosenField);

// Field 1-255 (outside: the current field) chosen in "MezoKijelolBox"; -1 on Cancel.
int FieldSelectDlg(HWND owner, int listingMode, int editFlag, int field);
// The procedure FieldSelectDlg runs the dialog with: a module's own build of
// FieldMarkDlgProc while the module runs, or null for the library's.
void FieldSelectDlgProcSet(DLGPROC proc);
INT_PTR CALLBACK FieldMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FieldNameShow(HWND dialog);
// The number, name, titles and state of field 1-255 (anything else: none) in the
// field display of a dialog: 2021, 2032, 2022, 2023 and 2024.
void FieldNameShowOf(HWND dialog, int field);

}  // namespace modulelib
