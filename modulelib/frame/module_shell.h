// The module kit's side of a module's entry: what the module's own frame supplies, the
// table of the base and shell calls of module start and end, and the module globals the
// whole library reads. The entry itself (check, chaining, end) is the module library's
// (module_entry.h).
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "win32.h"

// What the module's own frame supplies.
struct ModuleFrameProcs {
  HostWndProc applWndProc = nullptr;  // `ApplWndProc`, ends with `CallPreviousWndProc`
  void (*start)() = nullptr;          // `ModuleStart`: resource library, help, menu, data
  void (*release)() = nullptr;        // `ModuleRelease`: ends with `RemoveModuleMenu`
};
// The base and shell calls of module start and end, one table that tests can replace.
// The base's entries are Drawcore32's exports from the start; the shell's are filled by
// ModuleShellServicesInstall, and until then each says through the system's message box
// that it was called unfilled.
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
// Puts every entry of the table back to its default: the base's exports and the shell's
// services as installed.
void ModuleShellReset();

// The services of the shell that the table needs, as whoever compiles the kit in gives
// them (a module's entry: VolmarkMain's exports).
struct ModuleShellServices {
  void (*lastCommand)(int32_t commandId);
  void (*logViewerClearDrawLogElem)();
  void (*checkModulRootBars)(int32_t flag);
  void (*disabledAllNonFunkcionTool)();
  void (*systemLog)(const char* text, const char* second);
};
// Makes the services the defaults of the table and fills the entries that are still
// unfilled; an entry a test replaced keeps its replacement.
void ModuleShellServicesInstall(const ModuleShellServices& services);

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

