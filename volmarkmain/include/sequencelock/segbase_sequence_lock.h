// The electrical shell's lock over a Segbase sequence (a unit opened or chosen, then
// read or written in several calls), offered by name: the module library finds it in
// the loaded shell, so that the module threads and the shell's own hold one lock.
#pragma once

#include "tarvo_export.h"

// Takes the lock, again on the thread that holds it. While it waits, the thread answers
// the messages that other threads send it.
TARVO_EXPORT void SegbaseSequenceEnter(void);
// Gives one taking back; nothing on a thread that does not hold the lock.
TARVO_EXPORT void SegbaseSequenceLeave(void);
