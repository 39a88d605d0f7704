// The order of the devices of one sign code on the plan pages: the sort key of a page
// position, the first occurrence of a device among its placed symbols and terminal
// groups, and the order of the collected devices.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"
#include "typechange/type_change_model.h"

namespace circuit {

// Page x 10000, then by columns (direction set: column x 100 + row) or by rows.
int32_t PlanMarkSortKey(int32_t direction, int32_t page, int32_t column, int32_t row);

// The entry's page, column, row, kind and index from the device's first occurrence: its
// first symbol when that is placed (unless `force`), else the earliest of its placed
// symbols and used terminal groups by sort key (symbols before terminal groups and lower
// indexes first among equal keys); zeros when it has none.
void PlanMarkFirstOccurrence(const ApparatusStore& device, int32_t direction, bool force, PlanMarkEntry& entry);

// Every entry's sort key set; the entries in key order, an exchange moving an entry in
// front only for a strictly smaller key (equal keys keep their collected order).
void PlanMarkSort(std::vector<PlanMarkEntry>& entries, int32_t direction);

}  // namespace circuit
