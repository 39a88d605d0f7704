// The views of a cabinet symbol: its front view and up to twelve further views, each a
// row with its data and picture in a views window (the element tool window of the
// base), shown beside the symbol list or asked for when the caller wants a view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/place_symbol_record.h"
#include "win32.h"

struct PlateCutoutAttrib;

namespace catpicker {

constexpr int32_t kCabinetViewsMost = 12;
constexpr int32_t kCabinetViewsSegment = 10;

#pragma pack(push, 1)
struct [[gnu::packed]] CabinetView {
  char name[64];
  modulekit::PlaceSymbolRecord place;
  uint8_t reserved[64];
};
// Segment 10 of a cabinet symbol.
struct [[gnu::packed]] CabinetViewsRecord {
  char version[6];  // "V10.0"
  int32_t count;
  CabinetView views[kCabinetViewsMost];
  uint8_t plateView;  // the view with the plate cut-out plan, as row + 1 (0 or 1: none)
  double back, front, right, left;
  uint8_t reserved[64];
};
#pragma pack(pop)
static_assert(sizeof(CabinetView) == 4338);
static_assert(offsetof(CabinetView, place) == 64);
static_assert(offsetof(CabinetViewsRecord, count) == 6);
static_assert(offsetof(CabinetViewsRecord, views) == 10);
static_assert(offsetof(CabinetViewsRecord, plateView) == 52066);
static_assert(offsetof(CabinetViewsRecord, back) == 52067);
static_assert(offsetof(CabinetViewsRecord, front) == 52075);
static_assert(offsetof(CabinetViewsRecord, right) == 52083);
static_assert(offsetof(CabinetViewsRecord, left) == 52091);
static_assert(sizeof(CabinetViewsRecord) == 52163);

// The views record of a symbol: all zero unless it begins with "V10.0"; the count kept
// within 0 to 12. The number of views.
int32_t CabinetViewsRead(int32_t unit, int32_t number, CabinetViewsRecord* record);
// The row of the plate cut-out view (1 to the count), or 0 for none.
int32_t CabinetPlateRow(const CabinetViewsRecord& record);
// How many cut-outs the plan of a plate shows: 28, or 31 for a plate below 240000 mm2;
// 1 when its usable width is below 66 mm; when its usable height is, as many as fit
// across (at least 1).
int32_t CabinetPlateCutoutCount(const PlateCutoutAttrib& plate);
// The material number of a symbol (segment 4, 15 bytes), "?" when it is missing.
void CabinetMaterialRead(int32_t unit, int32_t number, char* material16);

// Asked by the confirmation when the caller wants a view: the views window runs modally
// for a current symbol with views and no view chosen yet. False when the selection
// dialog stays open (no view chosen); the chosen view is the selection's view.
bool CabinetViewAsk(HWND dialog);
// The views window as a popup beside a row of the list (its rectangle on the screen),
// for the current symbol; nothing when one is open or the symbol has no views.
void CabinetViewsPopup(HWND dialog, const RECT& row);
// The views window as a popup beside a cell of the symbol matrix, for the symbol the
// cursor rests on: with its views, or the front view alone; the cursor moves onto it.
void CabinetViewsPopupBeside(HWND dialog, HWND cell, int32_t symbol);
// Closes the popup (never the modal window). A popup also closes itself once the
// cursor has been over it and has left it.
void CabinetViewsClose();
bool CabinetViewsOpen();
HWND CabinetViewsWindow();

}  // namespace catpicker
