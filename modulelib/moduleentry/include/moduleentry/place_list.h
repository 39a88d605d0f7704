// The rows and the detail box of the mounting place lists: each row painted in the
// colours of its place's state (planned or displayed, current or not, and the list's
// mode), the place kind bitmaps, and the items of the current place's detail box.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "stores/places.h"
#include "win32.h"

namespace modulelib {

// Row modes of the place lists: 0 plain, 1 and 2 mark the current place.
constexpr int32_t kPlaceRowPlain = 0;
constexpr int32_t kPlaceRowMarked = 1;
constexpr int32_t kPlaceRowCurrent = 2;

// The module's text of an empty place list.
constexpr int32_t kPlaceListEmptyString = 14903;

// The texts of the place state and kind.
extern const char* const kPlacePlannedText;
extern const char* const kPlaceDisplayedText;
extern const char* const kPlacePanelText;
extern const char* const kPlaceSmallPanelText;
extern const char* const kPlaceUnnamedText;

// Draws what lies right of the place's columns (the rectangle of the remaining ones).
typedef void (*PlaceCellCallback)(HDC dc, RECT* rect, int32_t placeIndex);

// Paints one row of a place list (only a list-view item of the record's control).
void PanelListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, const modulekit::PlaceRecord* places,
                      const int32_t* indexMap, int32_t placeCount, PlaceCellCallback callback, int32_t mode);
// Image `kind` (1-4, else 0) of the "Select" strip of square images, drawn at
// (x, top + 1) with the height bottom - top.
void PanelTypeBitmapDraw(HDC dc, int32_t x, int32_t top, int32_t right, int32_t bottom, int32_t kind);
// Items 13101-13106 of the dialog: the current place's field, name, description, state,
// kind and protection.
void PanelInfoShow(HWND dialog);
// The row background and text colours (for the painters and their tests).
void PlaceRowColours(bool placeholder, bool planned, bool current, UINT itemState, int32_t mode, COLORREF* back,
                     COLORREF* text);

}  // namespace modulelib
