// The run of a materials list or cost estimate over the selected fields in one of three
// groupings (the facility, each field, each mounting place): the order of the groups and
// their sections, each section's collections filled and listed, the group headers and
// totals; and the run's entry that the generation workers call.
#pragma once

#include <cstdint>
#include <string>

#include "materialsedit/list_run_places.h"

namespace materialsedit {

// Each 0 when the run went through, 1 when it ended early.
int CostListByFacility();
int CostListByField();
int CostListByPlace();

// The sections of a group, each 0 or 1 as the groupings: the current place's, every
// taking place's of the current field, every taking place's of the selected fields (with
// their per-field collecting steps).
int PlaceDevicesSection();
int PlaceTerminalsSection();
int PlaceCabinetsSection();
int FieldDevicesSection();
int FieldTerminalsSection();
int FieldCabinetsSection();
int FacilityPlaceDevicesFieldCollect(int fieldIndex);
int FacilityTerminalsFieldCollect(int fieldIndex);
int FacilityCabinetsFieldCollect(int fieldIndex);
int FacilityPlaceDevicesSection();
int FacilityTerminalsSection();
int FacilityCabinetsSection();

int GroupHeaderWrite(int32_t level);
int GroupTotalsWrite();

// The list run: the head of the list, then the grouping the list's processing settings
// choose, then the last page's end. 0 done, 1 ended early.
int RunMaterialsList();

}  // namespace materialsedit
