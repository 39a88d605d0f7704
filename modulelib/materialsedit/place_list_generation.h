// The mounting places' devices and terminal lists of the current field made from its
// project data: every device of a place with its parts and other items, the terminals on
// the place's rails counted by type and status, the accessories of its strips. Each list
// is made anew, made anew with its hand-entered entries kept, or left as it is while it
// has entries, as the generation mode says. It runs per field on the place list job's
// worker, with the field current and its places read.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"

namespace materialsedit {

#include "connectionplace/terminal_strip_list.h"

// Devices beyond these many in a field are not collected.
constexpr int kPlaceListDeviceMost = 4096;

enum PlaceListMode : int32_t { kListsRegenerate, kListsKeepHandEntries, kListsKeepFilled };

// The module's copy of the list record's generation mode, which the generation dialog
// takes from the record when it opens and gives back when a job starts; 0 until then.
int32_t& PlaceListGenerationMode();

// The place list job's five work blocks, locked in the job's order (1,542, 14,609, 7,453,
// 90,288 and 1,188,734 bytes): the 90,288-byte one keeps a place's stored list while mode
// 1 makes it anew. False when one could not be had: the memory message was shown and
// none is held. Free gives back each block held once.
bool PlaceListWorkBlocksLock();
void PlaceListWorkBlocksFree();

// 1 when the keep-running word was cleared (memory that ran out shows the memory message
// and clears it), else 0. Without the work blocks no list is made.
int FieldPlaceListsGenerate();
// The entries of the device record just read appended to the list buffer.
void DeviceEntriesAdd();
// The terminal entries of the current place appended: 1 when the keep-running word was
// cleared, else 0.
int PlaceTerminalEntriesAdd();
// The accessories of the place's strips (1-based) in the open connection place unit,
// counted per terminal maker, accessory number and item status over its 62 rails: the
// strips' accessory rows, the accessories set on their terminals, each strip's own end
// accessory; one entry appended per accessory and status, and a summary line in the
// error list. Non-zero to stop (no memory, the keep-running word cleared, the list full:
// message 714).
int TerminalAccessoryCollect(int32_t place);
// The place's strip of rail 1-62 read into `list`, an older form converted; empty when
// nothing is stored.
void TerminalStripRecordRead(int32_t place, int32_t rail, connectionplace::TerminalStripRowList& list);

}  // namespace materialsedit
