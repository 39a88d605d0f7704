// The pictures of the symbol dialogs: the window of a matrix cell, the frame of a circuit
// symbol and the place record of a layout or cabinet symbol drawn or written with the
// source's database state, the magnifier's drawing, the picture of a symbol list row and
// the marker of a cabinet with views.
#pragma once

#include <cstdint>
#include <vector>

#include "plans/box_layout_preview.h"
#include "stores/place_symbol_record.h"
#include "win32.h"

namespace catpicker {

// How the source's database state record draws frames and place records.
modulelib::BoxLayoutLook FrameLook();
modulekit::PlaceSymbolLook PlaceLook();

// The frame of a circuit symbol and a place record as records of the current buffer.
void FrameRecordsWrite(const modulekit::SymbolDataRecord& frame);
void PlaceRecordsWrite(const modulekit::PlaceSymbolRecord& place);
// The frame drawn straight with its colours lightened: colours 7 and 8 become light
// yellow and light grey, or two greys on a dark drawing background, and come back.
void HighlightFrameDraw(const modulekit::SymbolDataRecord& frame);

// The magnifier's loader and drawing: the symbol's drawing into the paste buffer, and
// with `extras` its frame or place record drawn under it.
void MagnifierLoad(int32_t number);
void MagnifierDraw(int32_t number, int32_t extras, int32_t index);

// One row of the symbol list, as its dialog keeps it.
struct SymbolPictureItem {
  int32_t number = 0;
  std::vector<uint8_t> drawing;  // the symbol's drawing records as read, closing record included
  bool hasFrame = false;
  modulekit::SymbolDataRecord frame{};
  modulekit::PlaceSymbolRecord place{};
};
// What the list shows beside the symbol: circuit frames, the designation of places, and
// the dimension drawing (layer 2) of layout and cabinet symbols.
struct SymbolPictureShow {
  bool frame = true;
  bool designation = true;
  bool dimension = true;
};
// The row's picture in the rectangle: the symbol with its frame or place record, the
// window fitted to what is drawn (a circuit or single-line symbol at least -15 to 15
// both ways; a layout or cabinet symbol 15 units more to the right and top).
void ListPictureDraw(HDC dc, COLORREF background, const RECT& rect, const SymbolPictureItem& item,
                     const SymbolPictureShow& show);
// The window ListPictureDraw fits into the rectangle: the union of the two extents
// (either may be absent), widened as above.
void ListPictureWindow(bool place, const double* first, const double* second, double* window);

// The window of a matrix cell: the symbol's extent with a tenth of its larger side
// (at least half a unit) around it, so that each symbol fills its cell.
void CellPictureWindow(const double* extent, double* window);
// The window of the symbol that the current buffer holds: false when it holds nothing.
bool CellPictureWindowOfBuffer(double* window);

// A small triangle pointing right, marking a cabinet that has views; nothing in a
// rectangle narrower or lower than 1.
void ViewsMarkerDraw(HDC dc, COLORREF background, const RECT& rect);

}  // namespace catpicker
