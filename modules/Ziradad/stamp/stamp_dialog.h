// The stamp dialog: the modeless tool window in which the designer chooses the data
// source, the stamp kind whose title block the drawing window shows, and the stamp field
// to place; the kind's title block loaded, checked for writing and saved; the two steps
// of placing a field; the sub-dialogs started from its buttons.
#pragma once

#include <cstdint>

#include "win32.h"

// Command 13011: beeps when the dialog is open already.
void StampDialogOpen();
void StampDialogClose();
INT_PTR CALLBACK StampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void StampFieldListFill(HWND dialog);
// Makes `kind` current: its title block in the drawing window, the edit word, the page
// title, the main window title and the view.
void StampKindSelect(int kind);
// The host's edit word: the kind's title block file can be written and the source may
// be changed. Returns it.
int32_t StampEditableCheck(int kind, int pageClass);
// Saves a changed stamp (with `ask` after the designer's yes); nothing while the stamp
// may not be changed. False when the file could not be written: the designer was told,
// and whoever meant to load another stamp keeps this one (its edits live only in the
// drawing). `closing` tells that there is no stamp to keep any more.
bool StampSaveIfChanged(HWND owner, int ask, bool closing = false);
void StampFieldPlaceStart();
int32_t StampFieldPlaceFinish();
// The kind's name as the drawing's own, which the graphic base shows and prints.
void StampDrawingNameSet(const char* name);

