// The contents of a copy area cut out of the current drawing (a single-line page) into
// the paste buffer, relative to the area's reference point, and the paste buffer turned
// into the block elements of one area: the area identifier in the top 12 bits of every
// graphic type, the colours moved out of the receiving page's own slots.
//
// Cut values: lines 0 taken only whole inside, 1 cut at the outline; texts, symbols,
// pictures and groups 0 taken when their five test points lie inside, 1 when one does,
// 2 when their reference point does. A point on the outline counts as inside.
#pragma once

#include <cstddef>
#include <cstdint>

#include "copyarea/area_data.h"

constexpr int32_t kAreaOutlinePoints = 256;
constexpr int32_t kAreaGraphicTypeUnit = 0x100000;
// The colour slot of recoloured blocks, and where the source page's colours 0..7 go.
constexpr int32_t kAreaRecolourSlot = 31;
constexpr int32_t kAreaMovedColoursFirst = 22;

struct AreaPoint {
  double x, y;
};

// 2 on the outline (within 2^-23 of an edge whose foot lies on the edge), 1 inside, 0
// outside the area last given to the clipping.
int32_t AreaPointClass(double x, double y);
// Empties the paste buffer and fills it with what the area takes of the current drawing,
// shifted so that the reference point becomes the origin; the drawing stays current.
// Area markers and blocks ("Copy Area" groups) are never taken.
void ClipAreaToPaste(int32_t lineCut, int32_t textCut, int32_t symbolCut, int32_t pictureCut, int32_t groupCut,
                     double referenceX, double referenceY, int32_t count, const AreaPoint* points);
// Every record of the paste buffer written anew as a block element of the area: its
// graphic type identifier x 0x100000 (plus its own type for single-line bus wires and
// 640000), its colour slot 31 when recoloured, else colours 0..7 moved to 22..29.
void PasteToBlockElements(int32_t recolour, int32_t identifier);
// The name of each bus wire cut out (a polyline of graphic type 14001..14255 with two
// points or more) appended to the paste buffer as a text along the line's first segment,
// when it fits there; the names from the single-line plan's bus-wire record held by the
// copy-area pages (nothing without one), in the colour the block element of its line takes.
void BusWireNameTextsAdd(int32_t recolour);
// Where the names sit: the main settings record's bus-wire name attribute (52 bytes) and
// the name's distance along the line (dx) and off it (dy), float64 each.
constexpr size_t kBusWireNameAttribOffset = 482;
constexpr size_t kBusWireNameAlongOffset = 534;
constexpr size_t kBusWireNameOffOffset = 542;
// The graphic type of a block element made of a record of type `own`.
int32_t AreaBlockGraphicType(int32_t identifier, int32_t own);
// The area identifier a graphic type carries in its top 12 bits (read unsigned, so that
// identifiers from 2048 on are found too); 0 when the type is no block element's.
int32_t AreaIdentifierOfGraphicType(int32_t graphicType);
// The colour index a block element takes for a record's `colour`.
int32_t AreaBlockColour(int32_t colour, int32_t recolour);
