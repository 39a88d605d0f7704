// Which wire types the drawn wires of the field use, while the wire type list is
// edited: a used type is not deleted, and the drawn wires of a used type whose line
// attribute changed are redrawn with the new attribute when the editor closes.
#pragma once

#include <cstdint>

#include "win32.h"

namespace raster {

constexpr int32_t kWireUsageSlots = 128;
constexpr uint8_t kWireUsageNone = 0, kWireUsageListed = 1, kWireUsageSeen = 2;

// 0 when the table could be had, 1 when not.
int32_t WireUsageTableAlloc();
void WireUsageTableFree();
// The listed types (the base type aside) with their line attributes as they stand,
// then the current page scanned; the other pages are still to be seen.
void WireUsageInit();
// The types of the drawn wires of the current page are seen.
void WireUsagePageScan();
// The usage of a slot; with `complete` a type not yet seen while pages are still to be
// seen first has every page of the field looked at.
uint8_t WireUsageOf(int32_t slot, int32_t complete);
// 1 while pages are still to be seen.
int32_t WireUsageScanPending();
// 0 when no used type changed its line attribute, else the answer to the question
// (6 yes, 7 no, 2 cancel).
int32_t WireChangesQuestion(HWND owner);
// Writes again on the current page every drawn wire whose type's line attribute is no
// longer the one the table saw, with the type's line attribute, on its own layer (22
// instead of 3 with `layerMove`). Wires of the base type are always written again.
void DrawnWiresRegenerate(int32_t layerMove);

// The page walk "PageWireCheck" over every page of the field behind the progress dialog
// "WireCheckGeneralasBox": with the regenerate flag set it writes the changed drawn wires
// of every page again and saves each page, else it completes the usage scan. A walk
// asked for while one runs beeps.
void WireCheckRun();
DWORD WINAPI WireCheckWorker(void* parameter);
// Set by the editor when the user asked for the changed wires to be regenerated.
int32_t& WireCheckRegenerate();

}  // namespace raster
