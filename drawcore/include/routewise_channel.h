// The Routewise command channel: the Routewise navigation program asks the running
// graphic system (application "TarvoWin") over a DDE conversation to carry out commands
// ("RoutewiseCommand>>>" + command), which reach the main window as WM_COMMAND 2048 once
// the sub-system is ready and the system is idle.
//
// The platform has no system-wide DDE, so the conversation reaches us through a local
// socket of the user's own: one connection is one conversation, each line one request.
// Only processes of the same user are served.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define ROUTEWISE_APPLICATION "TarvoWin"
#define ROUTEWISE_COMMAND_MARKER "RoutewiseCommand>>>"
#define ROUTEWISE_COMMAND_MESSAGE 2048
// The socket's file name in the folder of the user's runtime files.
#define ROUTEWISE_SOCKET_NAME "TarvoWin.routewise"

extern "C" {
// WM_DDE_INITIATE of the work-area window: 1 answered, 0 not ours.
TARVO_EXPORT uint32_t RoutewiseDdeInitiate(HWND window, UINT message, HWND client, LPARAM atoms);
TARVO_EXPORT LRESULT CALLBACK RoutewiseDdeWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
TARVO_EXPORT void RoutewiseChannelClose(void);
TARVO_EXPORT void RoutewiseCommandRun(void);
// The sub-system is ready to take commands: 1 when a conversation is open.
TARVO_EXPORT int32_t SendRoutewiseRedy(void);

// The socket side: the folder is $TARVO_ROUTEWISE_DIR, else $XDG_RUNTIME_DIR, else
// /tmp/tarvowin-<uid> made private; a folder that is not the user's own with mode 0700
// is refused with a box. Requests go to the given main window. 0 listening, -1 when the
// socket cannot be made, the folder is refused or another instance already listens.
TARVO_EXPORT int32_t RoutewiseListenerStart(HWND mainWindow);
TARVO_EXPORT void RoutewiseListenerStop(void);
// Where the listener's socket lies (empty when none).
TARVO_EXPORT const char* RoutewiseSocketPath(void);
}
