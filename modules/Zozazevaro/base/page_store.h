// The page store of the current plan: storing the current content under a page
// number with its logical page, so that the page tool's insert, exchange and delete
// move each page with its drawing, logical page and difference drawing; the automatic
// page-title placeholder of the current page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

constexpr int32_t kScratchPage = 513;

// The module's store of page n while it runs (the project services' page save): the
// drawing, and the logical page when it changed or was read as another page (a page
// being moved). 1 when either was written.
int32_t DocumentPageSave(int32_t page);
// A page's file was removed by a move: its logical page goes as well, so that the empty
// page left there has no grid of the page moved away.
void DocumentPageRemoved(int page);
// Puts the two above into the project services and the page moves (or takes them out).
void DocumentPageServicesInstall(bool install);

// 1 when the drawing was saved or the logical page written.
int32_t StoreCurrentPage(int32_t page);
// The commands of the page tool; the current page is deleted by the library's
// DeleteCurrentPage.
int32_t ShowPageInsertDialog(HWND window);
int32_t ShowPageSelectDialog(HWND window);

struct ScaledMarker {
  int32_t found = 0;
  TextAttrib attrib{};
  double x = 0, y = 0;
};
ScaledMarker& PageTitleMarker();
void FindScaledMarkerPosition();
