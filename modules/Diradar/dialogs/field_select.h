// What a multi-field run works on: "MultiFieldBox" with the project's fields and their
// marks, the run's options and one button per task, and "MultiSzerhelyBox" with the
// mounting places of one field and the check mark the fitting generation reads.
#pragma once

#include <cstdint>

#include "volmarkmain.h"
#include "win32.h"

void OpenMultiFieldBox(HWND owner);

// The field list that "MultiFieldBox" and the plan nature box share ("FieldSelect"): the
// project settings' field marks (6646, with the all-marked byte 3842) taken for a box,
// with the "TervLap" picture of its rows, and given back after it (the record marked
// changed only when a mark differs); the list made in a box, its messages (notifications,
// rows, the marking buttons 2061-2063, its columns kept when the box goes) and its
// columns saved.
HBITMAP FieldMarksTake(const uint8_t* settings);
void FieldMarksGiveBack(uint8_t* settings, HBITMAP picture);
void FieldListBoxCreate(HWND dialog);
bool FieldListBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
void FieldListBoxColumnsSave();
// What the boxes with a field list share before their own messages: their tooltips, the
// list's messages, and the system menu's column reset (1006); true with `result` when the
// message was taken.
bool FieldListBoxCommonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, ToolTipList* tips,
                               INT_PTR* result);
// The box's marks as the marks a run goes over.
void FieldMarksForRun();
// The list made with the field group window beside it and the column reset in the system
// menu, as "MultiFieldBox" has them; the messages of the two (the window kept beside the
// list, the reset, the window closed with the box): true when the message was answered.
void FieldListBoxWithGroupsCreate(HWND dialog);
bool FieldListBoxGroupMessage(HWND dialog, UINT message, WPARAM wParam);
// The field of the list's selected row, else the current field.
int FieldListBoxCurrentField();
INT_PTR CALLBACK FieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when OK changed marks, which are then stored with the place list.
int OpenMultiPlaceCheck(HWND owner, int field);
INT_PTR CALLBACK MultiPlaceListCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The run mode a button of "MultiFieldBox" ends it with (0 for none).
int32_t MultiFieldModeOf(int control);
