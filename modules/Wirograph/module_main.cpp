// The circuit diagram module's library: its start, release and window procedure handed
// to the module entry when the library is loaded.
#include "frame/circuit_module.h"
#include "moduleentry/module_entry.h"
#include "wirograph.h"

using namespace modulekit;
using namespace modulelib;

namespace {

[[gnu::constructor]] void WirographLoaded() {
  // The library's own handle, as the loader gives it to a DLL's entry.
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&WirographLoaded), &self);
  constexpr DWORD kProcessAttach = 1;
  circuit::ModuleDllEntry(self, kProcessAttach, nullptr);
  ModuleFrameProcs procs;
  procs.applWndProc = ApplWndProc;
  procs.start = StartModule;
  procs.release = CircuitRelease;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs.
[[gnu::destructor]] void WirographUnloaded() { CircuitUnloadDetach(); }

}  // namespace
