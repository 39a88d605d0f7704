// The mounting-place attribute dialog "PozicionAttribBox" with its pages, over the
// module's place edit state: the defaults of new places (command 13854, sample mode),
// the matching of the edited graphics against the stored place standards, the place
// preview and the cells of its position choosers.
#pragma once

#include <cstdint>

#include "base/place_element.h"
#include "win32.h"

// What the dialog edits: the place, its graphics and consignment (the current standard),
// the angle held negated (a shown angle a is kept as -a), the working copy of the
// standards, the remembered page and the mode of this run.
struct PlaceAttribEditState {
  PlaceElementRecord place{};
  PlaceStandard standard{};
  double angle = 0;
  PlaceStandardList working{};
  int32_t page = 0;
  bool sample = false;
  bool commandRunning = false;  // a module command picked the place: button 7 is shown
  bool ended = false;           // set by OK and Cancel, not by button 7
};
PlaceAttribEditState& PlaceEdit();

// The stored standard equals the current one when all their bytes are equal, the
// current one's link byte, label number, label text and text position taken in place of
// the stored ones.
bool PlaceStandardEquals(const PlaceStandard& stored, const PlaceStandard& current);
// The first stored standard of the working copy that equals the current standard becomes
// the copy's current index (-1 when none); a linked standard's number follows it (0 when
// none is equal), an unlinked link byte is 0. Count and index are brought into range.
void MatchPlaceStandard();

// The sample place of the defaults dialog, with the default height and allowance.
void PlaceSampleFill(PlaceElementRecord& place, double height, double allowance);

// Command 13854: the defaults of new places in sample mode; OK keeps them in the module
// and saves the default graphics and the standards list.
void PlaceAttributesDialog(HWND owner);
// The place list's selected entry edited: its linked standard and the labels brought up
// to date first; OK takes the edited place, angle and standards into the entry and the
// module's defaults, and saves the default graphics and the standards list.
void EditPlaceAttributes(HWND owner);
// Modal; 1 after OK.
INT_PTR RunPozicionAttribBox(HWND owner);

// A place drawn into a rectangle of a device context, with the axes through its
// insertion point.
void DrawPlacePreview(HDC dc, COLORREF background, const RECT& rect, const PlaceElementRecord& record,
                      const PlaceGraphics& graphics);
// One cell (or the field) of a position chooser painted with the given stock brush and
// pen; a disabled one greyed.
void PaintChooserCell(HWND dialog, const DRAWITEMSTRUCT* item, int32_t stockBrush, int32_t stockPen, bool enabled);

