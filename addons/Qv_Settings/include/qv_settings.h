// Qv_Settings, the settings add-on of the graphic base: what the modules ask of it by
// name after loading it by path.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// Loads a ".klp" table, a text file of byte pairs ("225 160": byte 225 becomes 160;
// lines starting with "*" or "/" are comments, "#" ends the table), named relative to
// the installation's "\TarvoWin32\" folder (at most 259 characters), over the identity
// table: 1 when the file was read, 0 when it cannot be opened (the identity is then in
// force).
extern "C" TARVO_EXPORT int32_t IniStringEkezetKonv(const char* tableName);
// Maps every byte of the zero-terminated text through the loaded table in place: 1
// when a byte changed. A byte that becomes 0 shortens the text.
extern "C" TARVO_EXPORT int32_t StringEkezetKonv(char* text);

struct ApplDllVezMu;
// The accent conversion command of the graphic base (390): the table and mode chosen in
// "EkezetKonvetBox", then the whole drawing converted or the picking command started;
// WM_COMMAND 29050 to the main window when the module's work is over.
extern "C" TARVO_EXPORT void EkezetKonvMain(HWND owner, ApplDllVezMu* host);
// The steps of the picking command: the end test of the point input and the
// conversion of the picked text.
extern "C" TARVO_EXPORT int32_t TxtcEscapeCommandProcessing(void);
extern "C" TARVO_EXPORT int32_t KijeloltTextEkezetKonvertal(void);
extern "C" TARVO_EXPORT INT_PTR CALLBACK EkezetWndProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The translation set-up box of the graphic base (command 11004) over the host's
// translation settings; with a window to notify, the base's translation toolbar button
// follows the switch and the window gets WM_COMMAND 29007. 1 when the settings changed
// (and the drawing settings are marked changed), else 0.
extern "C" TARVO_EXPORT int32_t TranslationSetUp(HWND owner, HWND notify, ApplDllVezMu* host);

// The drawing's 32 colours (COLORREF as int32) and 8 line widths (mm) in
// "SetLineAttribBox", written back after OK unless the project fixes them (command
// 11001): 1 after OK, 0 after Cancel or a refused host record.
extern "C" TARVO_EXPORT int32_t SetLineColorWidht(HWND owner, ApplDllVezMu* host, int32_t* colors, double* widths);
extern "C" TARVO_EXPORT INT_PTR CALLBACK SetLineAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The drawing's 8 font slots (the 336-byte table) in "SetFontTypeDlgBox" (command
// 11003): 1 when the table changed and was written back (WM_COMMAND 29007 to notify
// when given), else 0.
extern "C" TARVO_EXPORT int32_t SetFontType(HWND owner, ApplDllVezMu* host, void* fonts, HWND notify);
// The hook of the font chooser: only the face and the script can be chosen.
extern "C" TARVO_EXPORT UINT_PTR CALLBACK ChooseFontHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// An old plotter drawing (".PLO") converted into a new drawing (command 11002), and the
// hook of its file choice.
extern "C" TARVO_EXPORT void OldTarvoKonverzio(HWND owner, ApplDllVezMu* host);
extern "C" TARVO_EXPORT UINT_PTR CALLBACK FileOpenHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The user profile box (command 399): 1 when settings changed and were written, else 0.
extern "C" TARVO_EXPORT int32_t SetUserProfile(HWND owner, ApplDllVezMu* host);
