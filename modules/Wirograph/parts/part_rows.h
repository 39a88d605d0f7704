// The owner-drawn rows of the terminal lists of box devices: the box build-up list
// "NoTypeBoxList" (name and description from the dialog's working copy, marked where
// they differ from the device) and the device functions list "BoxFunctionsList" (its
// cells as the dialog filled them). Both colour a terminal by whether its box part is
// placed and draw the drop button of the selected row over the two button columns.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "stores/apparatus.h"
#include "win32.h"

// Fills the rectangle with the brush and draws the 3-pixel corner tick at its top-left
// with the device context's pen: the mark of a text that was changed.
void DrawCellCornerMark(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, HBRUSH brush);
// The face of a combo box's drop button over the rectangle.
void ComboButtonFaceDraw(HDC dc, const RECT& rect);

// The page and raster reference of a terminal on its box part (a box part number out of
// range uses box part 1): the box's cell moved by the terminal's offset in fifths of a
// cell, a row only for an offset above the box's origin. `out` holds 48 bytes.
void BoxTerminalReference(const modulekit::ApparatusStore& device, const modulekit::TerminalPointRecord& terminal, char* out);

// Paint row item->itemData (a terminal index) of the list; nothing unless the request is
// for a list view whose id is the record's.
void BoxTerminalRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
void BoxFunctionRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
