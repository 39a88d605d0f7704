// The one writer of the copy areas' stored forms: a "Copy Area" group (the marker on a
// single-line page, or the group of a block on a cover page) with its item "Copy Area
// Data" and the outline, and the copy of a block's elements back into the paste buffer.
#pragma once

#include <cstdint>

#include "copyarea/area_clip.h"

struct CopyAreaGroupValues {
  int32_t identifier = 0;
  int32_t coverPage = 0;
  int32_t sourcePage = 0;
  AreaPoint reference{};  // of the area on the single-line page
  AreaPoint insertion{};  // of the block, stored in the item
  AreaPoint placement{};  // where the group is placed now
  int32_t recolour = 0;
  double distortion[2] = {1, 1};
  double angle = 0;
  CopyAreaCuts cuts{};
  int32_t onScreen = 0;
  int32_t field = 0;
  int32_t scaled = 0;  // the outline scaled by the distortions (a block), or not (a marker)
  int32_t count = 0;
  const AreaPoint* points = nullptr;
};

// The item as the group carries it.
CopyAreaData CopyAreaDataMake(const CopyAreaGroupValues& v);
// Writes the group into the current drawing on its current write layer, at the
// placement point turned by the angle; drawn on the screen as well when asked. The
// paste buffer is left empty. 1 when the drawing refused a record.
int32_t WriteCopyAreaGroup(const CopyAreaGroupValues& v);
// Empties the paste buffer and copies into it every element of the current drawing that
// belongs to the block of `identifier` (graphic type above 0xFFFFF with the identifier
// in its top 12 bits), group starts and ends left out.
void CopyBlockElementsToPaste(int32_t identifier);
