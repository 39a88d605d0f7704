// The Boolean element writer of the cover pages: an input or output element of a logic
// diagram drawn from its stored blocks, the records of the paste buffer closed into the
// element's group with its numbers, and the group placed on the page at its own size.
// The logic editor puts elements on a page through it, and the plan analysis redraws
// the elements whose link data it brought up to date.
#pragma once

#include <cstdint>

#include "iec/boolean_element_drawing.h"

namespace modulelib {

constexpr int32_t kBooleanElementGroupType = 900000;

// An input (`input`) or output element of source 0 physical, 1 GOOSE or 2 board drawn
// into the current record buffer (fills only with `fill`); gives the distance of its link
// point, the outer end of its connection part, from the element's origin. A source
// outside the three draws nothing and gives 0.
double BooleanPinElementDraw(const BooleanPieceBlocks& blocks, bool input, int32_t source, int32_t fill);
// The named blocks of an input or output element appended to the element being built:
// its Boolean and Attrib blocks, the block of its source (0 Physical, 1 Goose, any other
// InBoard) and, while it is linked or names a target, its Connect block.
void BooleanPinBlocksAppend(const BooleanPieceBlocks& blocks, int32_t source);
// The records of the paste buffer, with the named blocks appended to them, closed into
// the element's group (graphic type 900000, kind name "Boolean") over the drawn extent;
// the element's number and its link target's go into the group's header.
void BooleanElementGroupClose(int32_t elementId, int32_t targetElementId);
// The paste buffer placed at (x, y) turned by `angle` on `layer` at scale 1 as a group of
// `graphicType`, drawn off-screen and, with `screen`, on the screen too; the active
// layer is left as it was and is the write layer again.
void PasteBufferPlaceAs(int32_t graphicType, int32_t layer, double x, double y, double angle, int32_t screen);
// The same for a Boolean element group.
void PasteBufferPlace(int32_t layer, double x, double y, double angle, int32_t screen);

}  // namespace modulelib
