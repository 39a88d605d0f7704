// The order of the devices of a placed-apparatus table, as the device order dialogs of
// the cabinet layout and the fitting plans change it: one device moved to another row,
// the others between shifting by one, and the natural-order sort of "RendezABCBox" on the
// designation, the type text or one of the three tab-separated text parts (digit runs
// compared by value; equal keys keep their order).
#pragma once

#include "pointfiles/point_records.h"

namespace modulelib {

// The sort keys, in the order of the dialog's radio buttons.
enum PlacedDeviceSortKey { kSortDesignation = 0, kSortTypeText, kSortText1, kSortText2, kSortText3 };
constexpr int kPlacedDeviceSortKeys = 5;

// Devices `devices[0..count)`: false for a row outside them or when from equals to.
bool PlacedDeviceMove(PlaceAparatEntry* devices, int count, int from, int to);
// True when the order changed.
bool PlacedDevicesSort(PlaceAparatEntry* devices, int count, int key, bool descending);

}  // namespace modulelib
