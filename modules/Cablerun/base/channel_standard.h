// Channel standards: the record that describes one type of cable channel as the module
// draws it, the list of up to 16 stored standards, their built-in defaults, and the list
// operations that the channel dialogs run on the edit standard and the working list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "list_control.h"
#include "win32.h"

#pragma pack(push, 1)
// One cable sign: the text that a cable's designation must carry ('?' matches any
// character) and the number of characters into the designation at which it begins.
struct [[gnu::packed]] CableSignEntry {
  char text[17];
  uint8_t number;  // 1..15
};
static_assert(sizeof(CableSignEntry) == 18);
static_assert(offsetof(CableSignEntry, number) == 17);

constexpr int32_t kCableSignEntries = 16;
struct [[gnu::packed]] CableSignList {
  CableSignEntry entry[kCableSignEntries];
};
static_assert(sizeof(CableSignList) == 288);

constexpr int32_t kConsignAreaSize = 3792;

struct [[gnu::packed]] ChannelStandard {
  char version[6];           // "V10.0"
  uint8_t reserved6;
  int32_t leftHalfWidth;     // mm, 25..1000
  int32_t rightHalfWidth;
  LineAttrib planOutline;
  uint8_t planFillOn;
  BrushAttrib planFill;
  uint8_t kind;              // 0 groove, 1 walled, 2 walled with partitions, 4 one tray, 8 trays
  double sectionHeight;
  double wallThickness;
  double bottomThickness;
  uint8_t extraCompartments; // compartments or trays minus one (kinds 2 and 8)
  double partitionHeight;
  double partitionThickness;
  double value[3];           // compartment widths (kind 2) or tray gaps (kind 8)
  CableSignList signs[3];
  LineAttrib sectionOutline;
  LineAttrib partitionOutline;
  uint8_t sectionFillBits;   // bit 0 walls and bottom, bit 1 partitions
  BrushAttrib sectionFill;
  BrushAttrib partitionFill;
  uint8_t reserved1031[32];
  uint8_t consign[kConsignAreaSize];  // owned by the cable assignment
};
static_assert(sizeof(ChannelStandard) == 4855);
static_assert(offsetof(ChannelStandard, leftHalfWidth) == 7);
static_assert(offsetof(ChannelStandard, rightHalfWidth) == 11);
static_assert(offsetof(ChannelStandard, planOutline) == 15);
static_assert(offsetof(ChannelStandard, planFillOn) == 27);
static_assert(offsetof(ChannelStandard, planFill) == 28);
static_assert(offsetof(ChannelStandard, kind) == 44);
static_assert(offsetof(ChannelStandard, sectionHeight) == 45);
static_assert(offsetof(ChannelStandard, wallThickness) == 53);
static_assert(offsetof(ChannelStandard, bottomThickness) == 61);
static_assert(offsetof(ChannelStandard, extraCompartments) == 69);
static_assert(offsetof(ChannelStandard, partitionHeight) == 70);
static_assert(offsetof(ChannelStandard, partitionThickness) == 78);
static_assert(offsetof(ChannelStandard, value) == 86);
static_assert(offsetof(ChannelStandard, signs) == 110);
static_assert(offsetof(ChannelStandard, sectionOutline) == 974);
static_assert(offsetof(ChannelStandard, partitionOutline) == 986);
static_assert(offsetof(ChannelStandard, sectionFillBits) == 998);
static_assert(offsetof(ChannelStandard, sectionFill) == 999);
static_assert(offsetof(ChannelStandard, partitionFill) == 1015);
static_assert(offsetof(ChannelStandard, reserved1031) == 1031);
static_assert(offsetof(ChannelStandard, consign) == 1063);

// The part of a standard that a channel element carries as its graphics block.
constexpr int32_t kChannelGraphicsSize = 1063;
// The consignment area: a head, then entries that count as used while their key is above 0.
constexpr int32_t kConsignHeadSize = 72, kConsignEntrySize = 310, kConsignEntries = 12, kConsignKeyOffset = 237;
static_assert(kConsignHeadSize + kConsignEntries * kConsignEntrySize == kConsignAreaSize);

constexpr int32_t kChannelStandardSlots = 16;
struct [[gnu::packed]] ChannelStandardList {
  int32_t count;     // 0..16
  int32_t selected;  // -1 none
  ChannelStandard standard[kChannelStandardSlots];
};
static_assert(sizeof(ChannelStandardList) == 77688);
static_assert(offsetof(ChannelStandardList, standard) == 8);
#pragma pack(pop)

// The row value of the list's new-entry row.
constexpr int32_t kChannelNewEntryRow = 32000;

const ChannelStandard& ChannelStandardDefault();
const ChannelStandardList& ChannelStandardListDefault();

// The section page (0..8: C1..C4, T1..T4, F1) of a standard's kind and compartment count.
int32_t ChannelStandardPage(const ChannelStandard& standard);
bool ChannelStandardEqual(const ChannelStandard& a, const ChannelStandard& b);
// Count into 0..16, the selection into -1..count-1.
void ChannelStandardListNormalise(ChannelStandardList& list);
// The first stored standard equal to the given one, -1 when none.
int32_t ChannelStandardFind(const ChannelStandardList& list, const ChannelStandard& standard);

// The module's working records: the current standard and the module list (loaded at
// start), the edit standard and the working list that the dialogs change, and the store
// list of the store box.
struct ChannelStandardState {
  ChannelStandard current, currentLoaded;
  ChannelStandardList list, listLoaded;
  ChannelStandard edit;
  ChannelStandardList working, store;
};
ChannelStandardState& ChannelStandards();
// Everything back to the built-in defaults (the module's start).
void ChannelStandardsReset();

// The list operations on the list alone. Each first normalises the list; a refused
// operation returns 0 and changes nothing but, where an equal standard is already stored,
// the selection.
int32_t ChannelStandardListInsert(ChannelStandardList& list, int32_t position, const ChannelStandard& standard);
int32_t ChannelStandardListDelete(ChannelStandardList& list);
int32_t ChannelStandardListMove(ChannelStandardList& list, int32_t target);

// The same together with the list control that shows the list (one row per standard with
// its index as row value, and while the list is not full the new-entry row); a refusal
// beeps. Insert takes the edit standard; Move leaves it to the caller (the main list
// makes the moved standard the edit standard, the store box keeps the one being stored)
// and answers whether the standard moved.
void ChannelStandardInsert(HWND list, int32_t position, ListControlDesc* record, ChannelStandardList* standards);
void ChannelStandardDelete(HWND list, ListControlDesc* record, ChannelStandardList* standards);
bool ChannelStandardMove(int32_t target, HWND list, ListControlDesc* record, ChannelStandardList* standards);
void ChannelStandardNewRowAdd(HWND list, ListControlDesc* record, ChannelStandardList* standards);
// Every stored standard's row followed by the new-entry row, the selected one selected.
void ChannelStandardRowsShow(HWND list, ListControlDesc* record, const ChannelStandardList* standards);
