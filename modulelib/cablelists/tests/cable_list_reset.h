// Test support: an empty list with the built-in settings and no document open, as a
// module starts a list job.
#pragma once

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "frame/worker.h"

inline void CableListDocumentReset() {
  cablelists::CableListMemoryFree();
  cablelists::CableListHeaderReset(false);
  cablelists::CableListSet() = cablelists::CableListSetDefaults();
  modulekit::WorkerKeepRunningSet(1);
  cablelists::CableListOutput() = cablelists::CableListOutputState{};
}
