// The entry contract of an electrical module: the check of the host record and the
// electrical record, the chaining of the module's window procedure in front of the
// host's, and the orderly end of the module. The module's own frame gives its start,
// release and window procedures; the entry installs VolmarkMain's exports as the
// module kit's shell services.
#pragma once

#include <cstdint>

#include "frame/module_shell.h"
#include "tarvo_export.h"

namespace modulelib {

void ModuleFrameSet(const modulekit::ModuleFrameProcs& procs);
// The module's own part of the end that runs whether or not its start set the module
// data up, after the release (a module whose close keeps state of the shell's also
// after a failed start). None by default.
void ModuleEndAlwaysSet(void (*end)());
// Installs VolmarkMain's exports as the shell's services of the kit's tables
// (frame/module_shell.h); the module entry does so first.
void ShellServicesFromVolmarkMain();

// The DLL entry point: keeps the instance handle and returns TRUE.
BOOL ModuleDllEntry(HINSTANCE instance, DWORD reason, void* reserved);
// The module entry: 0 started (also when the start routine failed and reported it),
// 1 a record check refused the start.

}  // namespace modulelib

extern "C" TARVO_EXPORT int32_t EllApplMain(ApplDllVezMu* host, modulekit::Ell* ell);

namespace modulelib {

// The record check of a total generation callee, which the analysis module loads
// without the module entry: the shell's services installed, the two records checked
// as the entry checks them (the boxes over owner) and kept. 0 accepted, 1 refused.
int32_t GenerationRecordsAccepted(ApplDllVezMu* host, modulekit::Ell* ell, HWND owner);
// The field the total generation's driver has made current, as it hands it over: its
// mounting places (placeCount records), the field name table from its start as the
// project file holds it (`FieldNameTable`: field f's designation at 6 + 17 (f - 1)), and
// the field number of the settings record (byte 13) with the field database of unit 1.

}  // namespace modulelib

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

namespace modulelib {

void GenerationFieldTakeOver(const modulekit::PlaceRecord* places, int32_t placeCount, const char* fieldNames);

void HookApplWndProc();
int32_t CallPreviousWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Waits, without spinning, until calls into the previous procedure made by other threads
// have returned, then restores the previous procedure.
void UnhookApplWndProc();
void ModuleEndNotify();
// For a module whose library is freed while its procedure is still in the chain (the
// shell's close unloads a module that runs): the chain starts at the procedure before
// it again, so that nothing calls into the freed library.
void ModuleUnloadDetach();
// The end's first half: every worker thread still kept waited for, the shell's tools
// and running command ended, the module's data released once, its resources freed.
void ModuleShutdown();
void RemoveModuleMenu();
void ModuleClose();

}  // namespace modulelib
