// Small helpers of the module's dialogs: a tree item with its data, the columns of a
// plain report list, and the end of a worker whose dialog closes.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

HTREEITEM TreeItemAdd(HWND tree, HTREEITEM parent, const std::string& text, uint32_t data);
// Headings given in UTF-8, shown in the system's code page.
void ListColumnsAdd(HWND list, const char* const* headingsUtf8, const int* widths, int count);
// Waits for the worker of the module's worker start to end and lets its handle go.
void WorkerThreadRelease();
