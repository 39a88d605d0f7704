// The refresh of one area block: the area as its marker on the single-line page and its
// block on the cover page give it, its graphics cut out afresh with the bus-wire names,
// and the old block replaced by them where it stands now. Each works on the drawing that
// is current when it is called (the marker's page or the block's page).
#pragma once

#include <cstdint>

#include "copyarea/area_clip.h"
#include "copyarea/area_data.h"
#include "drawing_settings_record.h"

// One copy area as the refresh finds it.
struct CopyAreaFound {
  CopyAreaData item{};             // of the marker (what the area was made with)
  AreaPoint markerReference{};     // the marker group's reference point
  int32_t count = 0;               // the marker's outline, on its page
  AreaPoint outline[kAreaOutlinePoints] = {};
  AreaPoint blockReference{};      // where the block stands now
  double blockAngle = 0;
  bool marker = false, block = false;
};

// The header of the group starting at `at` read: its reference point and third reference
// value (a block's angle).
void AreaGroupHeaderReference(int32_t at, double reference[3]);
// The outline of the group starting at `at`: the polyline after its start; false when it
// has fewer than two points.
bool AreaGroupOutline(int32_t at, int32_t* count, AreaPoint* outline);
// The marker of area `identifier` on the current drawing: its item, reference point and
// outline; false when the page has none.
bool AreaMarkerFind(int32_t identifier, CopyAreaFound* found);
// The block's group of area `identifier` on the current drawing: its reference point and
// angle; false when the page has none.
bool AreaBlockFind(int32_t identifier, CopyAreaFound* found);
// The area cut out of the current drawing (the marker's page) into the paste buffer at
// the marker's place with the item's cut values, with the bus-wire names.
void AreaFreshGraphics(const CopyAreaFound& found);
// Every element of the block of `identifier` on the current drawing marked deleted, and
// its "Copy Area" group deleted, erased from the screen with `erase`; the number of
// records removed.
int32_t DeleteAreaBlock(int32_t identifier, int32_t erase = 0);
// The "Copy Area" group of `identifier` deleted from the current drawing (a marker); 1
// when there was one.
int32_t DeleteAreaMarker(int32_t identifier);
// The paste buffer (the fresh graphics) written as the block of the area where its old
// block stands, on the layers of the copies, with its group; the colours of the source
// page (`source`) taken as a new block takes them; drawn on the screen with `graphics`.
// 1 when the drawing refused a record.
int32_t RefreshAreaBlock(const CopyAreaFound& found, int32_t coverPage, const DrawingSettings* source,
                         int32_t graphics = 0);
