// The communication wires drawn on the pages of the technical plan: which wires the
// current page and the other pages use, and the drawn wires written again with their
// wire's new line attributes after the list changed.
#pragma once

#include <cstdint>

#include "baydevices/communication_wires.h"

namespace baydevices {

// The live communication wire polylines of the current drawing: address, layer, slot.
struct DrawnCommunicationWire {
  int32_t address;
  int32_t layer;
  int32_t slot;
};
int32_t DrawnCommunicationWiresCollect(DrawnCommunicationWire* wires, int32_t capacity);

// The marks of the current page made anew.
void MarkWiresUsedHere();
// Every other page of the plan loaded in turn into a page memory and its wires marked;
// the marks then hold for the current page. 0, or 1 after the page memory failed.
int32_t MarkWiresUsedOnOtherPages();
// The other-page marks made when they were made for another page: false when they
// could not be made, so that nothing is known of the other pages.
bool WireMarksOfOtherPagesEnsure();
// Whether the wire is drawn on this page or on another of the plan (after the marks
// were made for this page).
bool WireUsed(int32_t slot);

// The drawn wires of the current drawing whose wire's line attributes differ from the
// copy, written again with the list's (erased and drawn when asked); how many.
int32_t ChangedWiresRewrite(const CommunicationWireRecord& before, int32_t draw);
// After the list dialog's OK: nothing when no wire's line attributes changed, else every
// page of the plan with a changed wire written again and saved, then the current page.
// 1 when the current page changed.
int32_t RefreshWireAttributesOnPages(const CommunicationWireRecord& before);

}  // namespace baydevices
