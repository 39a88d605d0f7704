// The symbols of a device without type built up by hand: which symbol sits at each of
// its 248 positions, the part's label and its connections' names, in the dialog
// "SzimbolFelepitBox" (list "NoTypeSymbolList") on the device dialogs' working copy.
#pragma once

#include <cstdint>

#include "win32_base.h"

// 1 after OK (the working copy holds the build-up), 0 after Cancel (the working copy of
// the symbol parts is as it was).
int32_t SymbolBuildUpDlg(HWND owner);
// The connections panel of the build-up's current row ("SzimbolCsatlakozBox16", or
// "SzimbolCsatlakozBox" while no position has more than 8 connections); the owner is the
// build-up dialog, whose edits take the changes.
const char* SymbolConnectionsTemplate();
int32_t SymbolConnectionsDlg(HWND owner);
// The part of the build-up list's current row painted upright into the connection
// dialog's preview 1670 (an empty picture for a row without symbol); a request while one
// paints is dropped.
void NoTypeSymbolPreviewPaint(HWND dialog);
// A position's symbol removed (only while the part is not placed): 1 done, 0 refused.
int32_t RemoveRowSymbol(int32_t row);
// The part label or the name of connection `line` of the working part `row`: 1 when it
// changed.
int32_t SymbolRowLabelSet(int32_t row, const char* label);
int32_t SymbolRowTerminalSet(int32_t row, int32_t line, const char* name);
