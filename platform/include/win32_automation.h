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
// The controls that show something by themselves in a headless run: an animation's
// clip opened, played or stopped (text "open", "play", "stop", "close"; name the clip,
// "#1001" for a numbered one; flags the repeat count of a play), and the text a
// tooltip shows (text the tip, flags the tool's id).
#define AUTOMATION_ANIMATION 6
#define AUTOMATION_TOOLTIP 7
// An icon of the notification area added, changed or removed (name "add", "modify",
// "delete"; caption its tip, text the balloon's title and text as "title: text" when
// one shows; flags the icon's id).
#define AUTOMATION_TRAY_ICON 8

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

// Each entry is also written as a line as it is recorded, in UTF-8: to standard error,
// or to the file named here (made anew); null goes back to standard error, "" writes
// no line. A message box's line ends with the icon it shows ("[icon: question]"). FALSE when the file cannot be made; the lines then go where they went.
TARVO_EXPORT BOOL AutomationLogEchoTo(const char* linuxPath);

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

// A program's own message box: a modal dialog of its resources that shows a text and
// answers with buttons, as MessageBoxA's box does. Called while the dialog opens
// (WM_INITDIALOG), it names the control that holds the text, the box's MB_* type (its
// buttons, default button and icon) and, for each answer (IDYES...), the control that
// gives it. Once the dialog is up, the automation logs it as a message box (its
// caption, the text the control shows then, the type and the answer) and answers it
// as MessageBoxA's box: by the answers and policy above, else by its default button,
// with a click on that answer's control. A handler registered for the dialog's own
// template name still takes it as a dialog. FALSE when `dialog` is no dialog.
struct AutomationBoxButton {
  int answer;     // IDOK, IDCANCEL, IDYES, IDNO, ...
  int controlId;  // the dialog's button that gives it
};
TARVO_EXPORT BOOL AutomationDialogIsMessageBox(HWND dialog, int textControlId, UINT type,
                                               const struct AutomationBoxButton* buttons,
                                               int count);

// The virtual screen's size (at start $TARVO_SCREEN_SIZE, "1920x1080" by default).
TARVO_EXPORT void AutomationSetScreenSize(int width, int height);
// Presses or releases a key or mouse button (VK_*) as GetKeyState reports it; each
// press flips the toggle state, as with Caps Lock.
TARVO_EXPORT void AutomationSetKeyState(int virtualKey, BOOL down);
// The interval in milliseconds with which a window's timer runs now (after the
// platform's minimum), or 0 when that timer is not set: lets a test see how a program
// paces itself without waiting for the ticks.
TARVO_EXPORT UINT AutomationTimerInterval(HWND window, UINT_PTR timerId);

// Dialogs. A modal dialog opens (WM_INITDIALOG done, shown), then the handler
// registered for its template name acts on it with ordinary calls and the actions
// below, and says what comes next. Without a handler, or once a handler returns
// AUTOMATION_DIALOG_DONE, the messages already waiting are handled and a dialog still
// open gets Cancel, as the Escape key gives it. Each modal dialog is logged when it
// ends, with its result.
#define AUTOMATION_DIALOG_DONE 0
#define AUTOMATION_DIALOG_WAIT 1  // the dialog ends itself (a worker, a timer): run its loop
typedef int (*AutomationDialogHandler)(HWND dialog, const char* templateNameUtf8, void* context);
// The name as the resource script gives it, or "#123" for a numbered template; null
// answers every dialog that has no handler of its own. A later registration for the
// same name replaces the earlier one.
TARVO_EXPORT void AutomationAnswerDialog(const char* templateNameUtf8,
                                         AutomationDialogHandler handler, void* context);

// A user's actions on a dialog's controls, each with the notifications it sends.
// A control is the dialog's own, else one of the pages the dialog shows (tab pages).
TARVO_EXPORT HWND AutomationControl(HWND dialog, int controlId);
// Replaces the text of an edit (as typed), an editable combo box or any other control.
TARVO_EXPORT BOOL AutomationSetText(HWND dialog, int controlId, const char* textUtf8);
// A control's text in UTF-8; returns its length, or -1 without such a control.
TARVO_EXPORT int AutomationGetText(HWND dialog, int controlId, char* bufferUtf8, int size);
// Clicks a button: check boxes toggle, radio buttons check, push buttons press.
TARVO_EXPORT BOOL AutomationClick(HWND dialog, int controlId);
// Picks row `index` of a list box, combo box or list view.
TARVO_EXPORT BOOL AutomationSelect(HWND dialog, int controlId, int index);

// The notification area: a mouse message (WM_LBUTTONDOWN, WM_RBUTTONUP, ...) or a
// balloon click (NIN_BALLOONUSERCLICK) on the first icon whose tip contains `tipUtf8`
// (null or "": the first icon), posted to its window as the callback message the icon
// asked for. FALSE when no icon matches or the icon asked for no callback.
TARVO_EXPORT BOOL AutomationTrayIconEvent(const char* tipUtf8, UINT mouseMessage);
// The tip of the first matching icon in UTF-8 (the same choice); its length, or -1.
TARVO_EXPORT int AutomationTrayIconTip(const char* tipUtf8, char* bufferUtf8, int size);

// Menus. A popup menu (TrackPopupMenu) takes the oldest queued answer: the command id
// to choose, or 0 to dismiss it; without one it is dismissed. Each popup is logged
// with the chosen item's text.
TARVO_EXPORT void AutomationAnswerPopupMenu(UINT commandId);
// Chooses a command of a window's menu bar as a user would: the menus are opened
// (WM_INITMENU, WM_INITMENUPOPUP) and WM_COMMAND goes to the window; FALSE when the
// item is missing, grayed or disabled.
TARVO_EXPORT BOOL AutomationChooseMenuCommand(HWND window, UINT commandId);

// Common dialogs, each answered by the oldest answer queued for it; without one it
// ends as if cancelled. Each is logged with the function's name and what was chosen.
// GetOpenFileNameA/GetSaveFileNameA: a Windows path in UTF-8 (null: Cancel); the
// file dialog's checks (the file must exist, overwrite prompt) and its hook's CDN_FILEOK
// may refuse it, and the next answer is tried.
TARVO_EXPORT void AutomationAnswerFileDialog(const char* functionName, const char* pathUtf8);
// The same, with the buttons of the dialog's added template (a hook's radio buttons,
// check boxes) clicked first, in order, as a user sets them before choosing the file;
// a click on a control the template lacks cancels the dialog.
TARVO_EXPORT void AutomationAnswerFileDialogClicking(const char* functionName, const char* pathUtf8,
                                                      const int* controlIds, int count);
// PrintDlgA: the printer of that name in UTF-8 ("" keeps the current one, null: Cancel)
// with the paper (DMPAPER_A4, DMPAPER_A3, ...) and the orientation (DMORIENT_PORTRAIT,
// DMORIENT_LANDSCAPE) chosen in it; 0 keeps the paper or orientation the dialog offers.
TARVO_EXPORT void AutomationAnswerPrintDialog(const char* printerUtf8, int paper, int orientation);
// ChooseColorA: the colour chosen.
TARVO_EXPORT void AutomationAnswerChooseColor(COLORREF color);
// ChooseFontA: the font and colour chosen.
TARVO_EXPORT void AutomationAnswerChooseFont(const struct LOGFONTA* font, COLORREF color);
