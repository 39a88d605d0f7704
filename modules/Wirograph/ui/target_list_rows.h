// The owner-drawn rows of the module's redirection lists (the page append's and the
// block paste's): the background by the row's state, the cells from the list record's
// current widths and each cell's text fitted into it, the placeholder row of an empty
// list drawn in red on grey.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "list_control.h"
#include "win32.h"

// The background (`normal` for a row neither selected, disabled nor the placeholder)
// with the text colour left in `ink`; false for the placeholder row, which it draws
// itself.
bool TargetRowBegin(const DRAWITEMSTRUCT* item, ListControlDesc* record, COLORREF normal, COLORREF* ink);
std::vector<RECT> TargetRowCells(const DRAWITEMSTRUCT* item, const ListControlDesc* record);
void TargetRowCell(const DRAWITEMSTRUCT* item, const std::vector<RECT>& cells, size_t column,
                   const std::string& text, COLORREF ink);
// A text left-aligned in the cell, shortened with dots until it fits.
void TargetRowText(HDC dc, const std::string& text, RECT cell, COLORREF colour);
// The same, centred in the cell.
void TargetRowTextCentred(HDC dc, const std::string& text, RECT cell, COLORREF colour);
