// The Planwise element commands of the cover page: a new element (14632), the
// modification of a drawn one (14633) and its deletion (14634). They place or pick the
// element, run its dialog, store the device (apparatus record, physical device, cover
// positions, logical nodes and device functions in the project database) and write the
// element group into the drawing. Unlinking a device element removes the device when
// nothing of it is left on any page.
#pragma once

#include <cstdint>

#include "win32.h"

int32_t PlanwiseElementNewCommand();
int32_t PlanwiseElementModifyCommand();
int32_t PlanwiseElementDeleteCommand();
int32_t PlanwiseElementNewStep();
int32_t PlanwiseElementModifyStep();
int32_t PlanwiseElementDeleteStep();

// The element under the cursor: 1 a device element, 2 a free one, 0 none.
int PlanwiseElementAtCursor();
// The same for the group at `address` (a selected one), which becomes the identified one.
int PlanwiseElementIdentify(int32_t address);
// Runs the new-element dialog and stores its result; `replace` 1 deletes the identified
// old element first. 1 stored or skipped, 0 cancelled or failed.
int PlanwiseElementNewBox(HWND owner, int32_t replace);
int DeviceElementModifyBox(HWND owner);
int FreeElementModifyBox(HWND owner);
// 1 the command goes on, 0 it ends.
int PlanwiseElementDelete(HWND owner, int32_t kind, int32_t questionType, int32_t highlight);
void DeviceElementUnlink(int32_t device, int32_t slot);
// The compound placement `entry` (1-12) of device `apparatus` taken off its device, as
// the page that held it goes: 0 done, 1 for a bad number (a beep).
int32_t RemoveCompoundPlacement(int32_t apparatus, int32_t entry);
// The element state of a device filled from an IED library.
void PlanwiseElementPreset(const char* designation, const char* typeText, const char* fullDesignation);
