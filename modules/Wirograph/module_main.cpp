// The circuit diagram module's library: its start, release and window procedure handed
// to the module entry when the library is loaded.
#include "frame/circuit_module.h"
#include "frame/module_entry.h"
#include "wirograph.h"

namespace {

[[gnu::constructor]] void WirographLoaded() {
  ModuleFrameProcs procs;
  procs.applWndProc = ApplWndProc;
  procs.start = StartModule;
  procs.release = CircuitRelease;
  ModuleFrameSet(procs);
}

// The shell's close frees the library of a module that still runs.
[[gnu::destructor]] void WirographUnloaded() { CircuitUnloadDetach(); }

}  // namespace
