// The page store of the current plan: storing the current content under a page
// number with its logical page, and the page tool's insert, exchange and delete of
// pages, each page moving with its drawing, logical page and difference drawing; the
// automatic page-title placeholder of the current page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

constexpr int32_t kScratchPage = 513;

// 1 when the drawing was saved or the logical page written.
int32_t StoreCurrentPage(int32_t page);
// The moves behind the three commands (no dialogs): 1 when done.
int32_t PagesInsert(int32_t before, int32_t count);
int32_t PagesExchange(int32_t current, int32_t other);
int32_t PageDeleteCurrent();
// The commands of the page tool.
int32_t ShowPageInsertDialog(HWND window);
int32_t ShowPageSelectDialog(HWND window);
int32_t DeleteCurrentPage(HWND window);
// The exchange dialog's choice: page i + 1 when i lies below the page count.
void PageSelectAccept(int32_t index);
int32_t PageSelectChosen();

struct ScaledMarker {
  int32_t found = 0;
  TextAttrib attrib{};
  double x = 0, y = 0;
};
ScaledMarker& PageTitleMarker();
void FindScaledMarkerPosition();
