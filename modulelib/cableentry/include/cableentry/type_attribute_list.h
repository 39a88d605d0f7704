// A type group's attribute list: the names of the free attributes of a catalogue type
// (segment 5 of its level-2 element), a tagged text "<Attributs>" with one element
// "<Attrib%i>" per attribute number, read into the module's table of fixed slots.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cableentry {

constexpr int32_t kTypeAttributeSlots = 64;
constexpr int32_t kTypeAttributeNameSize = 36;
constexpr int32_t kTypeAttributeTextMost = 3801;

typedef char TypeAttributeTable[kTypeAttributeSlots][kTypeAttributeNameSize];

// The module's table, filled by the read.
TypeAttributeTable& TypeAttributeList();
// Clears the table; -1 for an element below 1, else the segment read's result (a
// negative Segbase code leaves the table cleared). A name longer than its slot is cut.
int32_t TypeAttributeListRead(int32_t unit, int32_t element);
// The slots of a tagged text of `length` bytes (it may end earlier at a zero).
void TypeAttributeListParse(const char* text, int32_t length, TypeAttributeTable& table);
// A tagged list "<list><itemK>value</itemK>...</list>" into `slotCount` slots of `slotSize`
// bytes (cleared first; at most `valueMost` characters each, never more than slotSize - 1,
// which is also what a negative `valueMost` takes). The text must begin with the list's
// opening tag; the items are scanned on from where the one before ended, so an item out of
// ascending order is passed over, and the list ends at its closing tag only where that
// stands right at the scan's position.
void TaggedListParse(const char* text, size_t length, const char* list, const char* item, char* slots,
                     int32_t slotSize, int32_t slotCount, int32_t valueMost = -1);

}  // namespace cableentry
