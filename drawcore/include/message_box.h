// The base's message box and its wrappers, and the message line of the main window.
// Every message and question of the base and of the modules that link it goes
// through BaseMessageBox under the caption "TarvoCAD V10.1".
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define BASE_MESSAGE_CAPTION "TarvoCAD V10.1"

// flags: 0x10 stop, 0x20 question, 0x40 information icon; flags & 7 picks the
// buttons (0 OK; 4 Yes, No; others Yes, No, Cancel). Returns 1 OK, 2 Cancel, 6 Yes, 7 No.
TARVO_EXPORT int32_t BaseMessageBox(HWND owner, const char* text, const char* caption,
                                    uint32_t flags);
TARVO_EXPORT int32_t BoxMessage(int32_t id);
TARVO_EXPORT int32_t BoxMessageHwnd(HWND owner, int32_t id);
// The string of the id used as a format with the one argument, stop icon.
TARVO_EXPORT int32_t BoxQuestion(int32_t id, const char* argument, uint32_t flags);
// id 0 or below shows the text itself, unformatted.
TARVO_EXPORT int32_t BoxQuestionHwnd(HWND owner, int32_t id, const char* text, uint32_t flags);
TARVO_EXPORT int32_t ApplBoxQuestion(HWND owner, HINSTANCE instance, int32_t id,
                                     const char* argument, uint32_t flags);
// The procedure of the "BaseMessageBox" dialog of the base resource library.
TARVO_EXPORT INT_PTR CALLBACK BaseMessageBoxDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                    LPARAM lParam);

// The prompt of a command step in the message line: id 32000 the text of
// SetMessageText, above 0 a string of the instance, 0 or below the text shown last.
TARVO_EXPORT void MessageLine(int32_t id, HINSTANCE instance);
// The text the message line shows now.
TARVO_EXPORT const char* MessageLineShown(void);
// Longer texts than 259 characters are cut to 68 characters and "...".
TARVO_EXPORT void SetMessageText(const char* text);
// Gives list 34102 of a dialog the height and fits the dialog and its buttons around it.
TARVO_EXPORT void ListDialogFitHeight(HWND owner, HWND dialog, int32_t listHeight);
// Wraps the shared tooltip text at spaces so that no line is wider than width / ratio.
TARVO_EXPORT void ToolTipTextWrap(HDC dc, RECT* out, int32_t width, double ratio);
