// Turning a BooleanElementRecord into drawn graphics and an element group: the choice of
// the drawing operation by type and kind, the drawing of a box with named pins, and the
// packing of the paste buffer into the element group with its data blocks and LINK row.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"

// The box element (type 3) drawn into the current record buffer around the origin; its
// extent is left in the base state's paste frame. Fills only with `fill` set.
void BooleanElementGraphicsDraw(int32_t fill, BooleanBlock boolean, GraphicBlock graphic, PinNameBlock inputs,
                                PinNameBlock outputs, DescriptionBlock description);
// The drawing operation of the record's type and kind into the current record buffer; the
// input and output members store their link point's distance in connect.LinkOffsetX.
// Nothing is drawn for a type or kind outside the table.
void BooleanElementDraw(int32_t fill, BooleanElementRecord& record);
// The extent the last drawing operation left: x1, y1, x2, y2.
void BooleanDrawnExtent(double out[4]);

// Packs the paste buffer into the element group with the blocks (taken by value) and,
// for physical and GOOSE input and output elements with the link flag, creates, updates
// or removes the element's LINK row at the given reference point. A failed link update
// is shown in the message line; the element is created all the same.
void BooleanElementCreate(int32_t linkFlag, double x, double y, BooleanElementRecord record);
