// Small helpers of the module's dialogs: a tree item with its data, the columns of a
// plain report list, and the end of a worker whose dialog closes.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// With an image (and its selected form) of the trees' image list when given (0 or more).
HTREEITEM TreeItemAdd(HWND tree, HTREEITEM parent, const std::string& text, uint32_t data, int image = -1,
                      int selectedImage = -1);
// The 25 pictures of the documentation and station page trees attached to the tree
// control 8001 of the dialog: 0 project, 1/2 field, 3/4 plan kind, 5/6 place, 7/8
// general plan, 9 project marked, 10-17 those marked for deviations, 18/19 empty field,
// 20 open project, 21/22 field group, 23/24 fields of no group.
void TreeImagesAttach(HWND dialog);
// Lets the tree's image list go as the dialog ends.
void TreeImagesRelease(HWND dialog);
// Headings given in UTF-8, shown in the system's code page.
void ListColumnsAdd(HWND list, const char* const* headingsUtf8, const int* widths, int count);

// Copies `width` columns from column `sourceX` of the graphic base's "Check" picture
// strip to (x, y); the strip's height, 0 when there is none.
int CheckPictureBlt(HDC dc, int x, int y, int sourceX, int width);
