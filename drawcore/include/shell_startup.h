// Start-up and shutdown of the graphic base inside the host's main window: system data
// and memory blocks, the defaults of the host record and the base state, the
// instance's temporary folder; the path builders every deliverable uses come with it.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "paths.h"
#include "system_memory.h"
#include "tarvo_export.h"
#include "win32.h"

#define BASE_SYSTEM_VERSION "V10.1.240212"
#define BASE_DATA_VERSION "V8.50"

// Writes the base state defaults; returns the record's address.
TARVO_EXPORT void* SystemInicialization(void);
// The window the base draws into (the main window after start-up).
TARVO_EXPORT HWND MasodikPeldanyIndit(void);
// The base's version text, cut to size - 1 characters.
TARVO_EXPORT void GetBaseSystemVersion(char* buffer, int32_t size);
// Everything the base took at start-up is given back: state files written, blocks
// freed, the temporary folder removed. The sub-system's save and close come before it.
TARVO_EXPORT void SystemShutdown(void);

// The start of a sub-system library, as the generic SubSystem and the electrical shell
// both run it: what differs between them is given here, and the record must last until
// the start thread has ended.
struct SubSystemStartRun {
  ApplDllVezMu* host;
  HINSTANCE resources;      // holds the start window "SubSystemDialogBox"
  HWND mainWindow;          // the start window's owner
  DLGPROC startWindowProc;
  HWND (*startWindow)(void);       // the start window while it is open, else null
  WPARAM closeCommand;             // the command that closes it when the library goes
  void (*afterStartWindow)(void);  // the step between the start window and the Routewise note; null: none
};

// The host record the base hands SubSystemMain: 1 when its length and version are this
// system's; otherwise box 142 says so, the exit command (104) goes to the main window and
// 0 comes back.
TARVO_EXPORT int32_t SubSystemHostRecordCheck(ApplDllVezMu* host);
// The start thread, at the highest priority: the start window runs with the host busy,
// then the sub-system's own step, the note to Routewise and the updater start. Null, with
// a beep, when the thread could not be made.
TARVO_EXPORT HANDLE SubSystemStartThreadBegin(const SubSystemStartRun* run);
// The start thread must be gone before the library can be unloaded: its window is sent
// the close command until the thread has ended, answering what the thread sends
// meanwhile; the handle is closed and cleared.
TARVO_EXPORT void SubSystemStartThreadEnd(const SubSystemStartRun* run, HANDLE* thread);

// The hook slots through which the lower layers tell the higher ones of their events
// that no layer installed: their names ("database.viewSet") written into names, cut to
// size - 1 characters; returns how many there are (0 once the base is loaded whole).
TARVO_EXPORT int32_t HookSlotsMissing(char* names, int32_t size);
