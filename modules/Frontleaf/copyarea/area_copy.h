// The copy of a new area onto the cover page, as the copy dialog's tools and its
// placement step call it: the outline the rectangle and polygon tools give, the paste
// buffer made ready for placing, and the block written on the cover page with its marker
// on the single-line page. Each works on the drawing that is current when it is called.
#pragma once

#include <cstdint>

#include "copyarea/area_clip.h"
#include "copyarea/area_write.h"
#include "drawing_settings_record.h"

// The outline of the rectangle tool from its two corners, marked on single-line page
// `page` with the first outline point as its reference point: always five points.
void RectangleAreaOutline(double x1, double y1, double x2, double y2, int32_t page);
// The outline of the polygon tool: more than three entered points are closed (the first
// appended unless the last lies within 2^-23 x 10 of it) and marked on `page`; three or
// fewer are dropped with a beep (false).
bool PolygonAreaFinish(const AreaPoint* points, int32_t count, int32_t page);
// True when the polygon's newest point (`point`, the `count`th) closes the outline: it
// repeats the point `before` it (a double click), or from the fifth point on it repeats
// the `first` point.
bool PolygonClosingPoint(const AreaPoint& first, const AreaPoint& before, const AreaPoint& point, int32_t count);
// The marked area cut out of the current drawing (its single-line page) into the paste
// buffer with the settings' cut values, relative to its reference point: false without
// an area.
bool MarkedAreaClip();
// The marked area cut out of the current drawing (its single-line page) with the
// settings' cut values and turned into the block elements of the next identifier; the
// drawing's colour slots take that page's colours as the block will have them (not the
// page settings), so that the placement's rubber band shows them.
void AreaCopyAccept();
// The identifier the next new block takes.
int32_t NewAreaIdentifier();

// Where the new block goes and what it keeps.
struct NewAreaPlacement {
  AreaPoint insertion{};           // the point entered on the cover page
  int32_t coverPage = 0;           // the current cover page
  int32_t field = 0;               // the current field
  const DrawingSettings* source = nullptr;  // the settings of the area's single-line page
};
// The colours of the area's page taken into the current page's slots as the block
// elements use them: ChangeColor into slot 31 when recoloured, else the source's 0..7
// into 22..29 and 8..21 into 8..21; true when a slot changed (the page settings are
// marked changed then).
bool AreaColoursTake(const DrawingSettings* source, int32_t recolour, int32_t changeColour);
// The current page's colour slots given back as they were before a block that could not
// be placed took its own (`colours`, 32 of them), with the page settings' changed mark.
void AreaColoursRestore(const int32_t* colours, int16_t modified);
// How a block is drawn while it is written: a new copy into the virtual screen, with its
// outline where the areas' layer is on; a refresh with "Graphics" on onto the screen, the
// outline too; a refresh without it not at all.
enum class AreaBlockDrawing { Copy, Screen, None };
// The source page's colours taken, the paste buffer (block elements) written on the
// current drawing at the group's placement point, turned by its angle and scaled by its
// distortions, on the layer of the copied graphics, and the group written on the layer
// of the areas; 1 when the drawing refused a record.
int32_t AreaBlockWrite(CopyAreaGroupValues v, const DrawingSettings* source, int32_t changeColour,
                       AreaBlockDrawing drawing);
// The paste buffer (the accepted copy) written on the current drawing (the cover page)
// on the layer of the copied graphics, and the block's "Copy Area" group on the layer of
// the areas; 1 when the drawing refused a record.
int32_t PlaceNewAreaBlock(const NewAreaPlacement& placement);
// The marker of the block just placed, written on the current drawing (the area's
// single-line page) at the area's reference point, unscaled and off the screen.
int32_t WriteNewAreaMarker(const NewAreaPlacement& placement);
// An area's marker written on the current drawing (a single-line page) on the layer of
// the areas at the group's placement point, unscaled and off the screen.
int32_t AreaMarkerWrite(CopyAreaGroupValues v);
