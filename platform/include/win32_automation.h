// Automation of the user interface in headless runs: the answers that tests and the
// host's scripts give to message boxes, dialogs and common dialogs, and the log of
// everything the system showed (texts converted to UTF-8 for reading).
//
// Plain C interface: no object or container crosses it. Texts passed in are UTF-8.
#pragma once

#include "win32_base.h"

// Kinds of log entries.
#define AUTOMATION_MESSAGE_BOX 1
#define AUTOMATION_BEEP 2
#define AUTOMATION_DIALOG 3
#define AUTOMATION_MENU 4
#define AUTOMATION_COMMON_DIALOG 5

// One log entry. The texts stay valid until the log is cleared.
struct AutomationEvent {
  int kind;             // AUTOMATION_*
  const char* name;     // dialog template name ("#123" for a numeric one), common dialog
                        // function name ("GetOpenFileNameA"); "" for boxes and beeps
  const char* caption;  // box caption, dialog or menu title
  const char* text;     // box text, chosen file name, chosen menu item text
  UINT flags;           // MB_* of a box, the beep type, TPM_* of a popup menu
  INT_PTR result;       // button pressed, EndDialog result, menu command chosen
};

// Forgets every answer, policy and log entry (tests call it between cases).
TARVO_EXPORT void AutomationReset(void);

// The log, oldest entry first.
TARVO_EXPORT void AutomationLogClear(void);
TARVO_EXPORT int AutomationLogCount(void);
// Copies entry `index` into *event; FALSE when there is no such entry.
TARVO_EXPORT BOOL AutomationLogGet(int index, struct AutomationEvent* event);
// Index of the first entry from `start` on of that kind (0: any kind) whose name,
// caption or text contains `textUtf8` (null or "": any); -1 when none.
TARVO_EXPORT int AutomationLogFind(int kind, const char* textUtf8, int start);

// Message boxes. A box is answered, in this order, by the latest registered answer
// whose text is contained in the box's text, by the policy, or else by its default
// button. An answer naming a button the box does not have counts as no answer.
TARVO_EXPORT void AutomationAnswerMessageBox(const char* textUtf8, int answer);
// The policy returns the button to press, or 0 to leave the box to its default.
typedef int (*AutomationMessageBoxPolicy)(const char* textUtf8, const char* captionUtf8,
                                          UINT type, void* context);
TARVO_EXPORT void AutomationSetMessageBoxPolicy(AutomationMessageBoxPolicy policy,
                                                void* context);

// The virtual screen's size (at start $TARVO_SCREEN_SIZE, "1920x1080" by default).
TARVO_EXPORT void AutomationSetScreenSize(int width, int height);
// Presses or releases a key or mouse button (VK_*) as GetKeyState reports it; each
// press flips the toggle state, as with Caps Lock.
TARVO_EXPORT void AutomationSetKeyState(int virtualKey, BOOL down);
