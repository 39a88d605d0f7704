// What a circuit page carries beyond its drawing when pages are inserted, moved or
// deleted: the page connectors that point to other pages of the field follow the pages
// through one renumbering map, and the device records learn the new page of each part
// placed on a moved page (or lose the parts of a deleted page).
#pragma once

#include <cstdint>

constexpr int32_t kRenumberPages = 512;

// The map of old page -> new page (entries 1..512; 0: the page is gone).
struct PageRenumberMap {
  int16_t to[kRenumberPages + 1] = {};
  bool armed = false;  // set up by an insert or delete, so moved pages rewrite their connectors
};
PageRenumberMap& PageRenumbering();

// The page connectors of the loaded logical page that point into the current field and
// are not cut get their target page through the map; a target mapped to 0 keeps its
// page. The number of connectors rewritten.
int32_t PageConnectorsRenumber();
// The device parts placed on the loaded page get `page` as their page in the device
// records. The number of parts renumbered.
int32_t PageElementsRenumber(int32_t page);
// The device parts placed on the loaded page are taken out of their device records.
void PageDevicesRemove();

// The maps of the three moves; insert and delete also rewrite the connectors of the
// pages before `first` (those do not move), a swap those of every page of the field.
void PageInsertRenumber(int32_t first, int32_t count);
void PageDeleteRenumber(int32_t page);
void PageSwapRenumber(int32_t a, int32_t b);

// Puts the renumbering into the library's page moves while the module runs, or takes it
// out.
void CircuitPageMovesInstall(bool install);
