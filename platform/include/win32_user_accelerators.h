// Keyboard accelerators: tables from a module's resource script or built in memory, and
// the translation of key messages into the commands they stand for.
#pragma once

#include "win32_base.h"
#include "win32_user_windows.h"

// fVirt of an entry: the key is a virtual key (else a character), which modifiers must
// be down, and (kept for old scripts) that the menu bar is not highlighted.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

#define ERROR_INVALID_ACCEL_HANDLE 1403L

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

// A table of a module's resources; the same handle each time, freed with the module.
TARVO_EXPORT HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
TARVO_EXPORT HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
// Only tables made by CreateAcceleratorTableA are destroyed.
TARVO_EXPORT BOOL DestroyAcceleratorTable(HACCEL hAccel);
// Copies up to cAccelEntries entries (all, with a null lpAccelDst: returns the count).
TARVO_EXPORT int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// A WM_KEYDOWN/WM_SYSKEYDOWN (virtual-key entries, with Shift, Ctrl and Alt as
// GetKeyState tells them) or WM_CHAR/WM_SYSCHAR (character entries, Alt for WM_SYSCHAR)
// that the table holds becomes WM_COMMAND with 1 in the high word, sent to hWnd; a
// command on hWnd's menu bar first opens its menus (WM_INITMENU, WM_INITMENUPOPUP) and
// is not sent while grayed or disabled there or while hWnd is minimized. Nonzero when
// the table holds the key (the message is then not to be translated or dispatched).
TARVO_EXPORT int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
