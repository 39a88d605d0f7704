// The mounting places the target field has after the append: its own places and one
// new place for every used source place that is neither redirected nor matched.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/places.h"
#include "win32.h"

constexpr uint8_t kAppendPlaceNew = 2;

struct TargetPlaceList {
  std::vector<modulekit::PlaceRecord> records;
  int32_t count = 0;
  int32_t order[modulekit::kPlaceMaximum + 1] = {};  // list position by order number, -1 none
  int32_t orderCount = 0;
};
TargetPlaceList& AppendTargetPlaces();

// preview 1: the list only, the place limit reported; 0: for the run, each new place
// given its database element and entered in the source place's match. 0 done, 1 no
// memory or no element.
int32_t BuildTargetPlaceList(HWND owner, int32_t preview);

// Recomputes the place border bit of every cell of the loaded page from the place and
// rail of its neighbours: a cell of another place than the page's own is a border cell
// when a neighbour lies in another place or rail, or, with closeEdges 1, when it lies on
// the page's edge. The page is marked changed when a bit changed.
void PlaceBordersRebuild(int32_t closeEdges);
