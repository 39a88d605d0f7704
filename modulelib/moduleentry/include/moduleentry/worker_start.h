// The start of the load and save worker with the shell's message when no thread can
// be made: the module library's side of the kit's worker protocol.
#pragma once

namespace modulelib {

// Starts the worker entry of the state without a parameter and keeps its id and
// handle; a thread that cannot be made shows message 50. 0 started, 1 not.
int LoadSaveThreadStart();

}  // namespace modulelib
