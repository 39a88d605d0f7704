// The window layer's side of the display seam: what it reports to the installed
// display backend (nothing happens headless).
#pragma once

#include <string>
#include <string_view>

#include "win32_user.h"

namespace platform::user {

void DisplayWindowShown(HWND window);
void DisplayWindowHidden(HWND window);
void DisplayWindowMoved(HWND window);
void DisplayWindowPainted(HWND window);
void DisplayWindowDestroyed(HWND window);

// The calling thread is looking for messages: the display shows and gathers input.
void DisplayPump();
// A display that takes the user's input is installed (dialogs then wait for the user).
bool DisplayTakesInput();
// A message box as a window on the display, modal to its owner's top-level window:
// the button the user pressed (the default button answers Enter).
int MessageBoxWindowRun(HWND owner, std::string_view text, std::string_view caption, UINT type,
                        const int* buttons, int count, int defaultButton);

// The clipboard's text for the display's other programs (null: it holds none).
void DisplayClipboardChanged(const char* text);
// A text another program of the display put on its clipboard since the system's own
// last change; false when the system's clipboard is the current one.
bool DisplayClipboardForeignText(std::string& text);

// The character of a key down the display posted, 0 for none, -1 when not its own.
int DisplayKeyCharacter(const MSG& keyDown);

}  // namespace platform::user
