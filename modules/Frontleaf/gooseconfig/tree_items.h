// Items of the IEC 61850 device trees that the maintenance commands add one at a time:
// appended as the last child of their parent, and shown.
#pragma once

#include <cstdint>

#include "win32.h"

// Images of the tree items (normal; the selected one follows).
constexpr int32_t kImageField = 0, kImageDevice = 2, kImageLogicalDevice = 4, kImageNode = 6,
                  kImageControlBlock = 8, kImageDataSet = 10, kImageData = 12;

// The images of a device tree (14 bitmaps, closed and open) attached to its control.
HWND GooseTreeImagesAttach(HWND dialog, int32_t treeId);

HTREEITEM TreeChildAppend(HWND tree, HTREEITEM parent, const char* text, int32_t image, int32_t key);
// Expanded and scrolled into view; selected when asked (the selection runs the box's
// refresh).
void TreeItemShow(HWND tree, HTREEITEM item, bool select);
void TreeItemRemove(HWND tree, HTREEITEM item);
