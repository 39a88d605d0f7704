// The load and save worker's start, with the shell's message when it fails.
#include "moduleentry/worker_start.h"

#include "moduleentry/module_entry.h"
#include "frame/worker.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kThreadFailedMessage = 50;
constexpr uint32_t kStopIcon = 16;

}  // namespace

int LoadSaveThreadStart() {
  if (LoadSaveThreadMake() == 0) return 0;
  VolmarkBoxQuestion(Worker().owner, ModuleResourceInstance(), kThreadFailedMessage, "", kStopIcon, 0);
  return 1;
}

}  // namespace modulelib
