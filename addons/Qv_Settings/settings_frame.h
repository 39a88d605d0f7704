// The frame shared by the dialogs of the settings add-on: the host record of the running
// entry, the resource library, help, the colour chooser and the colour swatches.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "win32.h"

// The host record given to the last entry that checked it.
ApplDllVezMu* SettingsHost();
// Checks the host record as the set-up entries do (version text first, then the length
// word): false after the stop box that names what is wrong. Keeps the record either way.
bool SettingsHostAccepted(ApplDllVezMu* host);
// The check of the entries that answer with the base's question 142 naming the entry
// (length word first, then the version text) and WM_COMMAND 104 to the main window.
bool SettingsHostAcceptedOrAsk(ApplDllVezMu* host, const char* entryName);
// The add-on's resource library, loaded on first use; null after the "LoadLibrary ERROR"
// box that names its path.
HINSTANCE SettingsResources();
void SettingsResourcesFree();
// A string of the resource library into buffer (size bytes), or the default when the
// library lacks it.
void SettingsString(int id, char* buffer, int size, const char* fallback);
// The hook of the add-on's file dialogs: the OK button takes the text that the dialog
// record's lCustData points at (the dialog's own text when null).
UINT_PTR CALLBACK SettingsFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens topic of the help file built from name ("ReveRozara", "Settings").
void SettingsHelp(const char* name, int topic);

// The screen rectangle of the control that opened the current pop-up.
RECT& ControlAnchorRect();
// Moves a pop-up beside the anchor (its left and top, or left and bottom) inside the
// work area of the nearest monitor.
void PlaceBesideAnchor(HWND dialog, bool belowAnchor);
// Remembers a dialog control's screen rectangle as the anchor.
void ControlAnchorRemember(HWND dialog, int controlId);
// The colour the chooser starts from and, after a confirmed choice, the chosen one.
COLORREF& ColorChooserCurrent();
// The 16 custom colours handed to the chooser.
COLORREF* ColorChooserCustom();
// Runs the colour chooser beside the anchor: 1 confirmed, 0 not.
int32_t ColorChooseDlg(HWND owner);
// The working colours of the swatches (2001-2008 are colours 0-7).
COLORREF* WorkingColors();
// The 8 working line widths (mm) and their pixel widths (their samples are 2020-2027).
double* WorkingWidths();
int32_t* WorkingWidthPixels();
// Recomputes the pixel width of width slot (truncated tenths of a millimetre).
void WorkingWidthPixelsCompute(int slot);
// A default text of the resource library, loaded the first time a dialog asks for it in
// this load of the module (size bytes with the zero).
const char* SettingsText(int id, int size, const char* fallback);
// Enables, ticks and places text into a dialog's controls.
void DlgEnable(HWND dialog, int id, bool on);
void DlgTick(HWND dialog, int id, bool on);
void DlgShow(HWND dialog, int id, bool on);
// Paints the owner-drawn sample of a control (grey while disabled): 2020-2027 a line of
// width slot id - 2020 in colour slot id - 2020, 2001-2008 and 2401-2424 colour swatches.
void DialogSampleDraw(HWND dialog, int controlId);

