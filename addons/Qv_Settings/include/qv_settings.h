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
