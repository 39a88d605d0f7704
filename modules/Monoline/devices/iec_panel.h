// The IEC 61850 panel of the single-line device dialogs at the project level with the
// IEC 61850 option: the device's phases (R, S, T or all three) and the mounting places
// of its second and third voltage side. A new device starts from what the last new one
// was given.
#pragma once

#include <cstdint>

#include "win32.h"

// The phase flags: bits 1, 2 and 4 the single phases, bit 8 all phases.
constexpr uint16_t kPhaseAll = 8;
// The flags after a toggle of the box `control` (32111-32113 a single phase, 32114 all):
// a single phase set clears "all", none left sets it; "all" set clears the single
// phases, "all" cleared with no single phase sets all three.
uint16_t IecPhaseToggle(uint16_t flags, int control);

// The place of a further voltage side chosen in the place selection, from its own place
// when it has one (the module's current place stays as it was): true when one was
// chosen.
bool SingleLineSidePlaceChoose(HWND dialog, int16_t& side);

// Shows the edit state's phases and side places in the panel (a new device first takes
// the defaults).
void IecPanelShow(HWND dialog);
// A command of the panel's controls: true when it was one (the edit state changed).
// `dialogKind` 0 the enter and modify dialogs, 1 the device list.
bool IecPanelCommand(HWND dialog, int control, int dialogKind);
