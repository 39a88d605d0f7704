// The links of the current field's cover page, held for the page while the module runs:
// loaded at the start from the project database, emptied at the end.
#pragma once

#include <cstdint>

// While the project's link data are enabled: the links of plan type `planType` whose
// point lies in `field` replace the list (a query error keeps the list as it was).
void CoverLinksLoad(const char* planType, int32_t field);
// Empties the list and closes the link information window when it is open.
void CoverLinksRelease();

// The accessors of the link navigation. A point hits a link when it lies less than 2.5
// in both co-ordinates from the link point or from its marker's end (ten above an
// output link's point, ten below an input link's); with link data disabled or no links
// loaded nothing is found.
//
// The target of link `index`: 1, or 0 when there is no such link.
int32_t CoverLinkGet(int32_t index, int32_t* field, int32_t* page, double* x, double* y);
// The first link of `page` (in list order) hit by (x, y): 1, with x, y replaced by its
// target point and field, page set to its target; 0 when none is hit.
int32_t CoverLinkAtPoint(int32_t page, double* x, double* y, int32_t* field, int32_t* targetPage);
// 1 when (x, y) makes two hits or more on `page` (a link's point and its marker's end
// count as two).
int32_t CoverLinkAmbiguous(int32_t page, double x, double y);
// The entries of the choice menu at (x, y): one link index per hit, in list order, over
// the whole list, at most `capacity` of them.
int32_t CoverLinkChoiceEntries(int32_t page, double x, double y, int32_t* indices, int32_t capacity);
// A pop-up menu at the cursor with an entry per hit, at most 50 (command 2056 + the
// entry's position), owned by the main window; nothing is shown without a hit.
void CoverLinkChoiceMenu(int32_t page, double x, double y);
// The link index of the last menu's entry at `position` (its command - 2056), -1 when
// the menu had no such entry.
int32_t CoverLinkChoiceLink(int32_t position);
