// Start-up and shutdown of the graphic base inside the host's main window: system data
// and memory blocks, the defaults of the host record and the base state, the
// instance's temporary folder; the path builders every deliverable uses come with it.
#pragma once

#include <cstdint>

#include "paths.h"
#include "system_memory.h"
#include "tarvo_export.h"
#include "win32.h"

#define BASE_SYSTEM_VERSION "V10.1.240212"
#define BASE_DATA_VERSION "V8.50"

// Writes the base state defaults; returns the record's address.
TARVO_EXPORT void* SystemInicialization(void);
// The window the base draws into (the main window after start-up).
TARVO_EXPORT HWND MasodikPeldanyIndit(void);
// The base's version text, cut to size - 1 characters.
TARVO_EXPORT void GetBaseSystemVersion(char* buffer, int32_t size);
// Everything the base took at start-up is given back: state files written, blocks
// freed, the temporary folder removed. The sub-system's save and close come before it.
TARVO_EXPORT void SystemShutdown(void);
// The hook slots through which the lower layers tell the higher ones of their events
// that no layer installed: their names ("database.viewSet") written into names, cut to
// size - 1 characters; returns how many there are (0 once the base is loaded whole).
TARVO_EXPORT int32_t HookSlotsMissing(char* names, int32_t size);
