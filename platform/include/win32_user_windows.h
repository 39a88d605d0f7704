// Windows and messages: classes, creation and destruction, the window tree, styles and
// long values, geometry, visibility, focus, capture, per-thread message queues,
// timers, painting state, keyboard state, cursor, screen metrics and monitors.
#pragma once

#include "win32_base.h"

// Declares the core of the window system: a class ties a name to a WNDPROC, a window is created
// from the class, and its life and input reach that procedure as messages. Posted messages wait in
// the queue of the thread that owns the window until its loop fetches, translates and dispatches
// them, while sent ones go to the procedure and bring back its result. Painting works by marking
// areas invalid, which later yields WM_PAINT, handled between BeginPaint and EndPaint. Because
// queues, focus and capture belong to threads, many calls act on the calling thread's state and
// not on the whole system.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_TIMER_NOT_FOUND 1402L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_NO_SCROLLBARS 1447L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
// Lets modules other than the registering one create windows of the class without passing the
// matching hInstance.
#define CS_GLOBALCLASS 0x4000

// The strings and handles are supplied by the caller. cbWndExtra reserves bytes per window,
// reached through GetWindowLongPtrA with indexes from 0 up; cbClsExtra bytes are shared by the
// windows of the class.
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // Either a brush or a system color index plus 1 cast to HBRUSH; the 1 keeps color 0 distinct
  // from null. With null, the window has to paint its own background on WM_ERASEBKGND.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASSA* LPWNDCLASSA;

struct WNDCLASSEXA {
  // Set to sizeof(WNDCLASSEXA) before the call; it identifies the layout of the structure.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
typedef WNDCLASSEXA* LPWNDCLASSEXA;

// What WM_NCCREATE and WM_CREATE receive through lParam. The fields run in the exact reverse of
// the CreateWindowExA parameters, so cy comes before cx and y before x.
struct CREATESTRUCTA {
  // The lpParam of CreateWindowExA, the usual way to hand an object pointer to the window
  // procedure before the creation call has returned.
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCTA;

struct MSG {
  // Null for a message posted to the thread and not to a window; DispatchMessageA has no procedure
  // to give it to, so the loop must handle it itself.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;
typedef MSG* PMSG;

// The receiver of WM_WINDOWPOSCHANGING may edit these fields to alter the move before it happens;
// by WM_WINDOWPOSCHANGED they report what was done.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct PAINTSTRUCT {
  HDC hdc;
  // Nonzero when the background is still to be erased, because WM_ERASEBKGND was not answered as
  // done; the painting code then has to do it.
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// Goes with WM_STYLECHANGING, where styleNew may still be changed, and with WM_STYLECHANGED, where
// it is settled.
struct STYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};

// Arrives filled with defaults in WM_GETMINMAXINFO; the handler overwrites just the limits it
// wants to change.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  // The monitor's area less the taskbar and docked bars, in the same virtual-screen coordinates as
  // rcMonitor, so it need not start at 0,0.
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
#define MONITORINFOF_PRIMARY 0x00000001
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

// The cast turns 0x80000000 into the lowest int, -2147483648, a coordinate no real window would
// ask for.
#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_DESKTOP ((HWND)0)
// The same null value as HWND_DESKTOP: as an insert-after argument it means the top of the Z
// order, as a parent or coordinate reference it means the desktop.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// Given as the parent, it makes a message-only window, which is never visible and gets no
// broadcasts.
#define HWND_MESSAGE ((HWND)-3)
#define HWND_BROADCAST ((HWND)0xffff)

// Window messages.
#define WM_NULL 0x0000
// Returning -1 abandons the creation, and CreateWindowExA then gives null. WM_NCCREATE comes
// earlier and abandons it by returning FALSE.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Asks whether the session may end; the WM_ENDSESSION that follows says in wParam whether it
// really does, so irreversible cleanup belongs there.
#define WM_QUERYENDSESSION 0x0011
// Never reaches a window procedure: GetMessageA returns 0 on taking it, which ends the usual loop.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
// lParam of WM_QUERYENDSESSION and WM_ENDSESSION: why the session ends.
#define ENDSESSION_CLOSEAPP 0x00000001
#define ENDSESSION_CRITICAL 0x40000000
// A bit flag like the two above, so test it with &. The literal is unsigned and widens to a
// positive value in a 64-bit LPARAM, so a check for a negative number would miss it.
#define ENDSESSION_LOGOFF 0x80000000
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_COMPAREITEM 0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_COPYDATA 0x004A
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
// The last message a window receives, after its children are gone, so per-window data is freed
// here and not in WM_DESTROY.
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
// With WM_KEYLAST it bounds a message filter, 0x0100 to 0x0109, that takes in the key and
// character messages and leaves the others waiting.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// Made when the queue has nothing more urgent, so ticks that fall due while the thread is busy
// merge into one and cannot be counted as a clock.
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
// With WM_MOUSELAST it bounds the client-area mouse messages; the WM_NC ones, from 0x00A0, fall
// outside this filter.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// The high word of wParam is a signed distance, in multiples of 120 for a notched wheel, and
// lParam holds screen coordinates, unlike the client coordinates of the button messages.
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define WM_DDE_FIRST 0x03E0
// The first of a consecutive block, 0x03E0 to 0x03E8. This one is sent to find a partner, while
// the later steps of a conversation are posted.
#define WM_DDE_INITIATE (WM_DDE_FIRST)
#define WM_DDE_TERMINATE (WM_DDE_FIRST + 1)
#define WM_DDE_ADVISE (WM_DDE_FIRST + 2)
#define WM_DDE_UNADVISE (WM_DDE_FIRST + 3)
#define WM_DDE_ACK (WM_DDE_FIRST + 4)
#define WM_DDE_DATA (WM_DDE_FIRST + 5)
#define WM_DDE_REQUEST (WM_DDE_FIRST + 6)
#define WM_DDE_POKE (WM_DDE_FIRST + 7)
#define WM_DDE_EXECUTE (WM_DDE_FIRST + 8)
#define WM_DDE_LAST (WM_DDE_FIRST + 8)
// Start of the numbers private to a window class, up to 0x7FFF. The dialog class already uses
// WM_USER + 0 to + 2 for its DM_ messages, so a private message to a dialog must not reuse those;
// the range from WM_APP avoids the clash.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_SIZE kinds, WM_ACTIVATE states, WM_SYSCOMMAND commands, hit tests.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_SYSCOMMAND uses the low four bits of wParam internally, so mask before comparing: 0xF012 &
// 0xFFF0 = 0xF010, which is SC_MOVE.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define HTERROR (-2)
// Returned from WM_NCHITTEST, it passes the point on to the windows underneath that belong to the
// same thread.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTMENU 5
#define MA_ACTIVATE 1
#define MA_NOACTIVATE 3

// Mouse key flags of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Keys pressed with it arrive as WM_SYSKEYDOWN and not as WM_KEYDOWN.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The ten keypad digits are consecutive, so the digit is the key less this value: 0x65 - 0x60 = 5.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// The characters on the OEM keys depend on the keyboard layout, so text should be taken from
// WM_CHAR and not from these codes.
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
// The sided codes are for querying key state; key messages carry the plain VK_SHIFT, VK_CONTROL or
// VK_MENU in wParam.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// Shows at the last size and position like SW_SHOWNORMAL, but leaves the active window active.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
// Needed after a frame style is changed by SetWindowLongA, as the frame is cached. With size,
// position and order kept, the flags are 0x20 | 1 | 2 | 4 = 0x27.
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

// GetWindowLongPtrA/SetWindowLongPtrA indexes.
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
// Changes the owner of a top-level window; a child is moved to another parent with SetParent.
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6
// Gives the real parent and never the owner, unlike GetParent. GA_ROOT climbs the parents only,
// and GA_ROOTOWNER goes on through owners as well.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// PeekMessageA options.
#define PM_NOREMOVE 0x0000
// Does not take away a WM_PAINT, which keeps coming until the invalid area is validated.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Timer intervals are in milliseconds, from 10 up to 2147483647, about 24.8 days.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
// Has an effect only together with RDW_INVALIDATE, as erasing happens when the invalid area is
// painted.
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
// Has WM_PAINT sent before RedrawWindow returns; without it or RDW_ERASENOW the painting waits for
// the message loop.
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// GetSystemMetrics indexes.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
// Another name for SM_CXDLGFRAME with the same index, as SM_CXSIZEFRAME is for SM_CXFRAME, so a
// switch cannot have cases for both.
#define SM_CXFIXEDFRAME 7
#define SM_CYFIXEDFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXSIZEFRAME 32
#define SM_CYSIZEFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_CMOUSEBUTTONS 43
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
// The left edge of the rectangle around all monitors, negative when one lies to the left of the
// primary.
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80

// pvParam points to a RECT that receives the primary monitor's work area.
#define SPI_GETWORKAREA 0x0030

// Classes.
TARVO_EXPORT ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
// Returns 0 on failure, for instance when the name is already registered; otherwise the atom may
// stand in for the class name.
TARVO_EXPORT ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx);
TARVO_EXPORT BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
TARVO_EXPORT BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
TARVO_EXPORT int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);

// Creation, destruction and the window tree.
TARVO_EXPORT HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                  DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                  HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                  LPVOID lpParam);
// A macro and not a function: it supplies 0 as the extended style, and its address cannot be
// taken.
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, l) \
  CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, l)
// Must be called by the thread that created the window. Child and owned windows are destroyed with
// it.
TARVO_EXPORT BOOL DestroyWindow(HWND hWnd);
TARVO_EXPORT BOOL IsWindow(HWND hWnd);
TARVO_EXPORT BOOL IsChild(HWND hWndParent, HWND hWnd);
// Gives the parent of a child window but the owner of a popup one; null may also simply mean an
// unowned top-level window.
TARVO_EXPORT HWND GetParent(HWND hWnd);
TARVO_EXPORT HWND SetParent(HWND hWndChild, HWND hWndNewParent);
TARVO_EXPORT HWND GetAncestor(HWND hwnd, UINT gaFlags);
TARVO_EXPORT HWND GetWindow(HWND hWnd, UINT uCmd);
TARVO_EXPORT HWND GetTopWindow(HWND hWnd);
TARVO_EXPORT HWND GetDesktopWindow(void);
// Visits children of children too, until the callback returns FALSE.
TARVO_EXPORT BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
TARVO_EXPORT BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
TARVO_EXPORT HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
TARVO_EXPORT DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Long values, subclassing, text.
TARVO_EXPORT LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
// Returns the previous value, which may rightly be 0, so clear the last error beforehand to tell
// this from a failure.
TARVO_EXPORT LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// LONG has 32 bits, so on a 64-bit system a pointer such as a window procedure would lose its
// upper half here; the Ptr calls above keep it whole.
TARVO_EXPORT LONG GetWindowLongA(HWND hWnd, int nIndex);
TARVO_EXPORT LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// A subclassing procedure passes on messages through this, with the procedure that
// SetWindowLongPtrA returned. Calling DefWindowProcA instead would skip the behavior of the
// original class.
TARVO_EXPORT LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                                     LPARAM lParam);
TARVO_EXPORT LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
TARVO_EXPORT int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
TARVO_EXPORT int GetWindowTextLengthA(HWND hWnd);

// Visibility, enabling, focus, capture, activation.
TARVO_EXPORT BOOL ShowWindow(HWND hWnd, int nCmdShow);
// Also needs the parents to be visible, so a child with WS_VISIBLE set in a hidden parent gives
// FALSE. Being covered by other windows does not count.
TARVO_EXPORT BOOL IsWindowVisible(HWND hWnd);
TARVO_EXPORT BOOL IsIconic(HWND hWnd);
TARVO_EXPORT BOOL IsZoomed(HWND hWnd);
// Returns whether the window was disabled before, not whether the call succeeded.
TARVO_EXPORT BOOL EnableWindow(HWND hWnd, BOOL bEnable);
TARVO_EXPORT BOOL IsWindowEnabled(HWND hWnd);
// Returns the window that had the focus before, so that the caller can give it back; the window
// must belong to the calling thread's queue.
TARVO_EXPORT HWND SetFocus(HWND hWnd);
TARVO_EXPORT HWND GetFocus(void);
TARVO_EXPORT HWND SetCapture(HWND hWnd);
TARVO_EXPORT HWND GetCapture(void);
TARVO_EXPORT BOOL ReleaseCapture(void);
TARVO_EXPORT HWND SetActiveWindow(HWND hWnd);
TARVO_EXPORT HWND GetActiveWindow(void);
TARVO_EXPORT BOOL SetForegroundWindow(HWND hWnd);
TARVO_EXPORT HWND GetForegroundWindow(void);
TARVO_EXPORT BOOL BringWindowToTop(HWND hWnd);

// Geometry.
TARVO_EXPORT BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
TARVO_EXPORT BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                               UINT uFlags);
// The left and top are 0, so right and bottom are the width and height.
TARVO_EXPORT BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
TARVO_EXPORT BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
TARVO_EXPORT BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
TARVO_EXPORT BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// Null for either window means the screen. A RECT can be converted as 2 points, which saves two
// separate calls.
TARVO_EXPORT int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
// Grows a wanted client rectangle to the window rectangle around it, so left and top may turn
// negative; create the window with the differences, right - left and bottom - top.
TARVO_EXPORT BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
TARVO_EXPORT BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
TARVO_EXPORT HWND WindowFromPoint(POINT Point);
// Takes the point in the parent's client coordinates, unlike WindowFromPoint, and looks at direct
// children only.
TARVO_EXPORT HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);

// Messages and queues.
TARVO_EXPORT LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so a pointer in wParam or lParam must outlive the calling
// function; a local buffer needs SendMessageA.
TARVO_EXPORT BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Only marks the quit request and returns; WM_QUIT shows up once the posted messages ahead of it
// have been taken.
TARVO_EXPORT void PostQuitMessage(int nExitCode);
// Returns 0 for WM_QUIT but -1 on an error, which also counts as true, so a loop should compare
// with 0 and -1 explicitly. Filter bounds of 0 and 0 let every message through.
TARVO_EXPORT BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
TARVO_EXPORT BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                               UINT wRemoveMsg);
// Goes before DispatchMessageA in the loop: it leaves the key message as it is and posts the
// resulting WM_CHAR for a later round.
TARVO_EXPORT BOOL TranslateMessage(const MSG* lpMsg);
TARVO_EXPORT LRESULT DispatchMessageA(const MSG* lpMsg);
TARVO_EXPORT BOOL WaitMessage(void);
// Waits until a message arrives in the thread's queue (a sent, posted or paint message
// waiting counts at once) or `dwMilliseconds` pass: WAIT_OBJECT_0 or WAIT_TIMEOUT. Only
// the queue is waited on: `nCount` must be 0 (else WAIT_FAILED).
#define QS_ALLINPUT 0x04FFu
// After WAIT_OBJECT_0, take messages with PeekMessageA until none is left before waiting again.
TARVO_EXPORT DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll,
                                             DWORD dwMilliseconds, DWORD dwWakeMask);
TARVO_EXPORT BOOL InSendMessage(void);
TARVO_EXPORT LONG GetMessageTime(void);
TARVO_EXPORT DWORD GetMessagePos(void);

// Timers.
TARVO_EXPORT UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Does not remove a WM_TIMER already in the queue, so the handler can still see one after this
// call.
TARVO_EXPORT BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Painting: the update state, and BeginPaint/EndPaint giving a device context of the
// window's surface clipped to what needs painting (drawing itself is GDI's).
TARVO_EXPORT HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
// Must follow each BeginPaint, with the same structure, as it releases the device context.
TARVO_EXPORT BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// A null rectangle means the whole client area. Areas add up until the next WM_PAINT, and one call
// with bErase set is enough to have the background erased.
TARVO_EXPORT BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
TARVO_EXPORT BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
TARVO_EXPORT BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Sends WM_PAINT straight to the procedure, past the queue, and does nothing when no area is
// invalid.
TARVO_EXPORT BOOL UpdateWindow(HWND hWnd);
TARVO_EXPORT BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);

// Keyboard state (set by automation in headless runs), cursor, screen.
TARVO_EXPORT SHORT GetKeyState(int nVirtKey);
// The key is down when the high bit is set, which makes the SHORT negative; test for < 0 and not
// for 1.
TARVO_EXPORT SHORT GetAsyncKeyState(int vKey);
// The key that types a character on the keyboard layout (US): the virtual key in the
// low byte, the shift state in the high byte (1 Shift, 2 Ctrl, 4 Alt); -1 for none.
TARVO_EXPORT SHORT VkKeyScanA(CHAR ch);
TARVO_EXPORT BOOL SetCursorPos(int X, int Y);
TARVO_EXPORT BOOL GetCursorPos(LPPOINT lpPoint);
TARVO_EXPORT BOOL ClipCursor(const RECT* lpRect);
TARVO_EXPORT BOOL GetClipCursor(LPRECT lpRect);
TARVO_EXPORT int GetSystemMetrics(int nIndex);
TARVO_EXPORT BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);
TARVO_EXPORT HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
TARVO_EXPORT HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
TARVO_EXPORT HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
// cbSize must be set to sizeof(MONITORINFO) before the call.
TARVO_EXPORT BOOL GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi);

// Atoms and the DDE message parameters, for the raw DDE conversations the system holds
// with its peers. The atom table is process-wide; names compare case-insensitively.
TARVO_EXPORT ATOM GlobalAddAtomA(LPCSTR lpString);
// Looks the name up without adding a reference, so it needs no matching GlobalDeleteAtom, while
// each GlobalAddAtomA does.
TARVO_EXPORT ATOM GlobalFindAtomA(LPCSTR lpString);
TARVO_EXPORT ATOM GlobalDeleteAtom(ATOM nAtom);
TARVO_EXPORT UINT GlobalGetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize);
// Both halves travel in the one pointer-sized parameter; nothing is allocated.
TARVO_EXPORT LPARAM PackDDElParam(UINT msg, UINT_PTR uiLo, UINT_PTR uiHi);
TARVO_EXPORT BOOL UnpackDDElParam(UINT msg, LPARAM lParam, PUINT_PTR puiLo, PUINT_PTR puiHi);
TARVO_EXPORT BOOL FreeDDElParam(UINT msg, LPARAM lParam);
