// The plain report lists of the place and bus-wire dialogs: columns, rows with their item
// data, the selected row and the row a selection notice names.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace modulelib {

void ReportColumnsMake(HWND list, const char* const* titles, const int* widths, int count);
// Row `row` with the texts of its columns and its item data, inserted or rewritten.
void ReportRowSet(HWND list, int row, LPARAM data, const std::vector<std::string>& texts, bool insert);
void ReportRowSelect(HWND list, int row);
LPARAM ReportRowData(HWND list, int row);
// The row that a list view notice of `control` newly selected, -1 for any other notice.
int ReportSelectedRow(LPARAM notice, int control);
// The text a combo box shows, at most `size` characters, or for a selection notice the
// entry just chosen (its edit is not updated yet).
std::string DialogComboText(HWND dialog, int control, int code, int size);

}  // namespace modulelib
