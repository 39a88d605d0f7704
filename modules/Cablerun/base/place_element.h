// The mounting place as a drawing element "KabelPlace": its blocks read from and written
// into the drawing, the module's table of places, and the finding, collecting and
// rewriting of place elements on the current page.
#pragma once

#include <cstdint>

#include "cablerun_places.h"
#include "win32.h"

// The current group's blocks (the group header read just before) into `out`: 1 read,
// 0 not a readable place (the record zeroed).
int32_t ReadPlaceElementData(PlaceElementRecord& out);
// The whole element in the paste buffer: drawn from `graphics`, carrying the record's
// own blocks. The drawing buffer is current again afterwards.
void WritePlaceElementData(const PlaceElementRecord& record, const PlaceGraphics& graphics);

// One place of the module's table.
struct PlaceEntry {
  PlaceElementRecord data;
  uint8_t state;    // bit 0 named by the cable list, bit 1 found on a drawing, bit 2 catalogue refreshed
  int16_t page;     // 1..n, 0 not placed
  double x, y;
  double angle;     // as the drawing stores it
  double connectionAllowance;  // length added at this end of every route; 0 once connected
};

constexpr uint8_t kPlaceFoundOnDrawing = 0x02;

// The module-wide table: grows by 4 entries with one spare beyond the capacity.
struct PlaceEntryArray {
  PlaceEntry* entries = nullptr;
  int32_t capacity = 0;
  int32_t count = 0;
  int32_t selected = -1;
};
PlaceEntryArray& PlaceTable();
// A new zeroed entry at the end; null when memory ran out (the keep-running word of the
// module's worker is then cleared).
PlaceEntry* PlaceEntryAppend();
void PlaceTableFree();

// The drawn element of entry `index` on the current page: 1 found (the walk stays on its
// group start and the entry takes its insertion point), 0 none.
int32_t FindPlaceElement(int32_t index);
// Appends every readable place element of the current page (with `collect` set) and every
// table element as a table entry, or, on a page without one, an unplaced table entry with
// the default layout; 0 when the page holds a place element, 1 otherwise or when a table
// could not grow.
int32_t CollectPageElements(int32_t collect);
// Every page of the current plan collected (`rewrite` 0) or its places rewritten
// (`rewrite` 1), the progress shown in item 1670 of `dialog`.
void CollectPlacesOfAllPages(HWND dialog, int32_t rewrite);
// The current page written back and `page` made current, with the difference marking
// on for the switch when the difference display asks for it. False, the current page
// kept, when it could not be written (the page writer has told the designer).
bool SwitchToPlanPage(int32_t page);
// The visible window of the drawing kept around page switches, and put back with its
// view and scroll bars.
void SaveViewWindow(double out[4]);
void RestoreViewWindow(const double in[4]);
// The entries placed on the current page drawn afresh; the screen follows only when the
// current page is `shownPage`.
void RewritePagePlaces(int32_t shownPage);
// The linked standard's graphics and cable assignments copied into the entry, keeping
// its link, label number, label text and text position.
void ApplyLinkedPlaceStandard(int32_t index);
int32_t PageHasPlaces(int32_t page);
// The angle a dialog shows: negated and brought into 0 <= a < 360.
double AngleToDisplay(double angle);

// The place standards the elements link to: their graphics and cable assignments.
struct PlaceStandard {
  PlaceGraphics graphics;
  ConsignBlock consign;
};
static_assert(sizeof(PlaceStandard) == 4022);
struct PlaceStandardList {
  int32_t count = 0;
  int32_t selected = -1;
  PlaceStandard standards[16] = {};
};
static_assert(sizeof(PlaceStandardList) == 64360);
PlaceStandardList& PlaceStandards();
