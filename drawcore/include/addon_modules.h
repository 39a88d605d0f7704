// The add-on modules of the graphic base (picture, dimensioning, printing, settings,
// symbol window) and the application modules of the application-module menu: where
// each library is found, how it is loaded, called and freed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "base_command_ids.h"
#include "tarvo_export.h"
#include "win32.h"

#define APPL_MODUL_LIST_SIZE 30

// One entry of the application-module list (100 bytes in the original record).
struct ApplModulEntry {
  char MenuText[30];
  char LibraryPath[40];  // relative to the installation root
  char Third[30];        // kept, not used by the base
};
static_assert(sizeof(ApplModulEntry) == 100);
static_assert(offsetof(ApplModulEntry, LibraryPath) == 30);
static_assert(offsetof(ApplModulEntry, Third) == 70);

// Reads the list file (root-relative path) and builds the application-module menu.
TARVO_EXPORT void ApplMenuIni(const char* listFile);
// The entry an application module exports as "ApplMain": 0 when the module runs, else
// it refused and is freed again.
typedef int32_t (*ApplMainProc)(ApplDllVezMu* host);
// Commands 29100 + n: loads entry n and calls its ApplMain.
TARVO_EXPORT void ApplModulStart(int32_t commandId);
// Frees the loaded application module, or ends the sub-system's running function.
TARVO_EXPORT void FreeAppl(void);

// The add-on commands; the results are the modules' own.
TARVO_EXPORT int32_t PictureModulCommand(int32_t commandId);
TARVO_EXPORT int32_t DimensModulCommand(int32_t commandId);
TARVO_EXPORT void PrintModulCommand(int32_t commandId);
TARVO_EXPORT int32_t SettingsModulCommand(int32_t commandId);
TARVO_EXPORT void SymbolModulStart(void);

// Called by the modules when they end on their own; each returns its use counter.
TARVO_EXPORT int32_t PictureLibFree(void);
TARVO_EXPORT int32_t DimensLibFree(void);
TARVO_EXPORT int32_t SetupLibFree(void);
// The symbol window's state and handle; returns the handle.
TARVO_EXPORT HWND SetBaseSymbolTableWorks(int32_t state, HWND window);
