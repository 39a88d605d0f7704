// The display seam. Headless (the default), windows keep their pixels in GDI's
// off-screen surfaces and nothing is shown; a display backend installed here is told
// when a top-level window appears, moves, disappears, is painted or dies, so that a
// real display can present the surfaces without any change to system code. Input
// from such a display reaches the system as posted window messages, gathered by the
// thread that owns the window whenever it looks for messages.
#pragma once

#include "win32_base.h"
#include "win32_user_windows.h"

struct PlatformDisplayBackend {
  void (*windowShown)(HWND window, const RECT* screenRect, void* context);
  void (*windowHidden)(HWND window, void* context);
  void (*windowMoved)(HWND window, const RECT* screenRect, void* context);
  void (*windowPainted)(HWND window, void* context);
  void (*windowDestroyed)(HWND window, void* context);
  void* context;
  // Called on a thread each time it looks for messages (GetMessage, PeekMessage,
  // WaitMessage): the display shows what the thread painted and posts its input. A
  // backend with a pump takes the user's input, so dialogs and message boxes without
  // an automation answer wait for the user instead of taking their default.
  void (*threadPump)(void* context);
  // TranslateMessage asks for the character of a key down: the display knows it from
  // the keyboard layout of the X server. The character (CP1250), 0 for a key without
  // one, or -1 for a key the display did not post.
  int (*keyCharacter)(const MSG* keyDown, void* context);
  // Texts between the system's clipboard and the display's other programs. The system's
  // clipboard changed (it was closed after a change): its text (CP1250), or null when
  // it holds none; the display offers it to other programs from now on.
  void (*clipboardChanged)(const char* text, void* context);
  // Asked whenever the clipboard is opened: the text another program has put on the
  // display's clipboard since the system's own last change, in the buffer (CP1250, cut
  // to the size) with its whole length returned; -1 when the system's clipboard is
  // the current one.
  int (*clipboardForeignText)(char* buffer, int size, void* context);
};

// Installs a backend (copied; null members are skipped); null goes back to headless.
TARVO_EXPORT void PlatformSetDisplayBackend(const struct PlatformDisplayBackend* backend);

// Wakes the thread from GetMessage or WaitMessage so that it runs the display's pump
// (a backend calls it when input arrives for a window of that thread).
TARVO_EXPORT void PlatformDisplayWakeThread(DWORD threadId);

// The X11 display backend: connects to the X server (null: $DISPLAY) and shows every
// top-level window there; false when the server cannot be reached (the system stays
// headless). Closing returns to headless.
TARVO_EXPORT BOOL PlatformX11Open(const char* displayName);
TARVO_EXPORT void PlatformX11Close(void);

// From now on a SIGTERM (the desktop logging out, `kill`) ends the session as a forced
// log-off ends it, as the loss of the X server does: the calling thread's top-level
// windows get WM_QUERYENDSESSION and WM_ENDSESSION the next time the thread looks for
// messages, the system runs headless meanwhile, then the process ends with exit code 0.
// False when the signal cannot be taken.
TARVO_EXPORT BOOL PlatformSessionEndOnSignal(void);
