// The source of a page append: the source field's data file opened read-only beside the
// open field, its snapshots of places, circuit wires, terminal types, wire types and
// page count, the pages of the source made current for a moment, the inventory of what
// the selected pages use and the count of what the append would create against the
// target field's limits.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"
#include "win32.h"

// Opens the field's data file as the source unit and checks its identification: 0
// accepted, 1 refused (the unit is closed again; an older version in a project of an
// older data version is reported with message 51).
int32_t CheckFieldDataVersion(HWND owner, int32_t field);
void AppendSourceUnitClose();
// The snapshots from the open source unit (0 loaded, 1 not), and the target's own
// circuit wires as the snapshot when the source is the target field.
int32_t SourceBusWiresLoad();
int32_t SourceTerminalTypesLoad();
int32_t SourcePlacesLoad();
int32_t SourceWireTypesLoad();
void SourcePageCountsLoad();
void TargetBusWiresSnapshot();
// Makes a field of this project (or, with the other-project flag, of the source
// project) the source: its snapshots loaded, its matching redone. 0 done, 1 refused.
int32_t AppendSourceFieldSet(HWND owner, int32_t field);

// Runs `load` with the source field current on the source unit (the source project's
// name in force), then puts the target field back.
void AppendWithSourceCurrent(void (*load)(int32_t), int32_t page);
// Loads source page `page` (drawing and logical page) as the current page.
void AppendSourcePageLoad(int32_t page);

// Scans the selected pages: the usage tables, the page cables and the device counts.
// 0 done, 1 the source could not be opened.
int32_t AppendUsageScan(HWND owner);
// One loaded page: its cells and its wire polylines.
void PageUsageCollect();
void PageWireTypesCollect();
// What happens to a device of another project when it is copied: its types and symbols
// may come from that project's own database (an empty manufacturer reference), which
// the target cannot have.
enum class AppendDeviceCopy { Copyable, NotCopyable, LosesType };
AppendDeviceCopy AppendDeviceCopyClass(const modulekit::ApparatusRecord& record, const modulekit::ApparatusSymbolBlock& symbols);
// Fills the statistics; the limits exceeded are flagged, nothing is stopped.
void AppendLimitCheck();
