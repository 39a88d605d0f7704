// The entry contract of an electrical module: the check of the host record and the
// electrical record, the module globals the whole library reads, the chaining of the
// module's window procedure in front of the host's, and the orderly end of the module.
// The module's own frame gives its start, release and window procedures; the shell
// and base calls of the end sequence go through one table that tests can replace.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "tarvo_export.h"
#include "win32.h"

// What the module's own frame supplies.
struct ModuleFrameProcs {
  HostWndProc applWndProc = nullptr;  // `ApplWndProc`, ends with `CallPreviousWndProc`
  void (*start)() = nullptr;          // `ModuleStart`: resource library, help, menu, data
  void (*release)() = nullptr;        // `ModuleRelease`: ends with `RemoveModuleMenu`
};
void ModuleFrameSet(const ModuleFrameProcs& procs);

// The base and shell calls of module start and end. The defaults are the exports of
// Drawcore32 and VolmarkMain.
struct ModuleShellProcs {
  int32_t (*messageBox)(HWND owner, const char* text, const char* caption, uint32_t flags);
  void (*lastCommand)(int32_t commandId);
  void (*clearGrafikAreaTools)();
  void (*destroyRunningCommand)();
  void (*logViewerClearDrawLogElem)();
  int32_t (*processClear)();
  void (*checkModulRootBars)(int32_t flag);
  void (*disabledAllNonFunkcionTool)();
  void (*systemLog)(const char* text, const char* second);
};
ModuleShellProcs& ModuleShell();
// Puts every entry of the table back to its default.
void ModuleShellReset();

// Module globals, one set per module.
HINSTANCE ModuleInstance();
ApplDllVezMu* ModuleHost();
Ell* ModuleEll();
uint8_t* ModuleSettingsRecord();
uint8_t* ModulePageFieldRecord();
// Set by the module's start routine once its data is set up; cleared by the shutdown.
int32_t& ModuleDataSetUp();
// The module's resource library and its menu in the host menu bar.
HINSTANCE& ModuleResourceInstance();
HMENU& ModuleMenu();
// The host menu bar the module's menu builder put its menu into (at position 1).
HMENU& ModuleHostMenuBar();

// The DLL entry point: keeps the instance handle and returns TRUE.
BOOL ModuleDllEntry(HINSTANCE instance, DWORD reason, void* reserved);
// The module entry: 0 started (also when the start routine failed and reported it),
// 1 a record check refused the start.
extern "C" TARVO_EXPORT int32_t EllApplMain(ApplDllVezMu* host, Ell* ell);

void HookApplWndProc();
int32_t CallPreviousWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Waits, without spinning, until calls into the previous procedure made by other threads
// have returned, then restores the previous procedure.
void UnhookApplWndProc();
void ModuleEndNotify();
void ModuleShutdown();
void RemoveModuleMenu();
void ModuleClose();
