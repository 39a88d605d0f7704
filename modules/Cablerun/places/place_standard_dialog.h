// The place standards dialog "KabelPlaceStandardBox": the stored standards as rows with
// their previews, to choose one for the edited place or to store the edited graphics,
// and the list operations it makes on a standards list.
#pragma once

#include <cstdint>

#include "base/place_element.h"
#include "win32.h"

// The list operations: each first brings count and index into range; a refused one
// returns 0 and changes nothing. Inserting is refused on a full list and, selecting the
// stored one, for a standard already stored; deleting keeps the index inside the list.
void PlaceStandardListNormalise(PlaceStandardList& list);
int32_t PlaceStandardListFind(const PlaceStandardList& list, const PlaceStandard& standard);
int32_t PlaceStandardListInsert(PlaceStandardList& list, int32_t position, const PlaceStandard& standard);
int32_t PlaceStandardListDelete(PlaceStandardList& list, int32_t index);
int32_t PlaceStandardListMove(PlaceStandardList& list, int32_t from, int32_t to);

// Over the place edit state's working list and current standard: `choose` 1 takes a
// stored standard (the place keeps its link byte and label number), 0 stores the current
// graphics. 1 after OK.
int32_t OpenPlaceStandardDialog(HWND owner, int32_t choose);
