// The options dialogs of the materials list jobs: "AnyagListaFeldolgoz" (the list's
// grouping, contents and output, then the processing), "AnyagListaGeneral" (how the
// mounting places' lists are rebuilt, then the rebuild) and "AnyagListaSet" (the list's
// contents alone); the starts of the two jobs under their progress dialogs; the output
// file name shown; and the small control routines the table option boxes share.
#pragma once

#include <cstdint>

#include "win32.h"

namespace materialsedit {

// The log name typed in 1815 taken into the list editor's state (marked changed when it
// differs).
void ListLogNameTakeOver(HWND dialog);

// Each runs its dialog modally over the list editor and gives its result.
INT_PTR MaterialListProcessDlg(HWND owner);
INT_PTR MaterialListGenerateDlg(HWND owner);
INT_PTR CALLBACK MaterialListProcessDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MaterialListGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ListSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the job logged errors or another one runs, else 0.
int MaterialListProcessStart(HWND dialog);
int PlaceListsGenerateStart(HWND dialog);

// The output file in control 32113, button 1625 enabled while it exists; with `reload`
// the output choices are taken from the list first.
void OutputFileNameShow(HWND dialog, int32_t reload);
// The extension of an output choice (text list kind 0-2, table format 0-2), null for
// a choice out of range.
const char* OutputExtension(int32_t table, int32_t textKind, int32_t tableFormat);

void DirectionCheckSet(HWND dialog, int32_t ticked, int32_t enabled, int control);
void RealEditGroupSet(HWND dialog, double value, int32_t enabled, int edit, int up, int down);
void IntEditGroupSet(HWND dialog, int32_t value, int32_t enabled, int edit, int up, int down);
int CALLBACK FontScriptEnumProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data);
// The script name the last font check found.
const char* FontScriptName();

}  // namespace materialsedit
