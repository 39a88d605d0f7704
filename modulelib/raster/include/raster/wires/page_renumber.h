// What a circuit page carries beyond its drawing when pages are inserted, moved or
// deleted: the page connectors that point to other pages of the field follow the pages
// through one renumbering map, and the device records learn the new page of each part
// placed on a moved page (or lose the parts of a deleted page).
#pragma once

#include <cstdint>

#include "win32.h"

namespace raster {

constexpr int32_t kRenumberPages = 512;

// The map of old page -> new page (entries 1..512; 0: the page is gone).
struct PageRenumberMap {
  int16_t to[kRenumberPages + 1] = {};
  bool armed = false;  // set up by an insert or delete, so moved pages rewrite their connectors
};
PageRenumberMap& PageRenumbering();

// The page's logical raster taken out of the field database.
void LogicalPageDelete(int32_t page);

// The page connectors of the loaded logical page that point into the current field and
// are not cut get their target page through the map; a target mapped to 0 keeps its
// page. The number of connectors rewritten.
int32_t PageConnectorTargetsRemap();
// The part whose origin cell this is gets `page` (and, with `withPosition`, the cell) as
// its placement in its device record; 1 when a record was written.
int32_t RasterPartPlacementSet(int32_t column, int32_t row, int32_t page, int32_t withPosition);
// The device parts placed on the loaded page get `page` as their page in the device
// records. The number of parts renumbered.
int32_t RasterPagePlacementsRenumber(int32_t page);
// The device parts placed on the loaded page are taken out of their device records.
void PagePlacementsRemove();

// The maps of the three moves; insert and delete also rewrite the connectors of the
// pages before `first` (those do not move), a swap those of every page of the field.
void PageInsertReferencesFix(int32_t first, int32_t count);
void PageDeleteReferencesFix(int32_t page);
void PageSwapReferencesFix(int32_t a, int32_t b);

// The page list's insert, move and delete of a circuit page: the library's page moves
// with the renumbering above in force. 1 when the pages changed, else 0.
int InsertPagesBeforeCurrent(HWND owner);
int MoveCurrentPage(HWND owner);
// The library has a routine of the same name that knows nothing of the logical pages.
int DeleteCurrentPage(HWND owner);

// Makes the three above the page list's actions while the module runs, or gives the
// library's back.
void CircuitPageMovesInstall(bool install);

}  // namespace raster
