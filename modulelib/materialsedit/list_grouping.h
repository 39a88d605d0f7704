// The run of a materials list or cost estimate over the selected fields in one of three
// groupings (the facility, each field, each mounting place): the order of the groups and
// their sections, each section's collections filled and listed, the group headers and
// totals; and the run's entry that the generation workers call.
#pragma once

#include <cstdint>
#include <string>

// The place selection a run applies to the current field's places: selected and their
// multipliers (1-255).
struct RunPlaceSelection {
  uint8_t selected[255];
  uint8_t multiplier[255];
};
RunPlaceSelection& RunPlaces();
// The open field's place selection read from its materials list unit: places that do not
// exist or take no part deselected, every place taking part with the all-places mark,
// multiplier 0 read as 1.
void PlaceSelectionApply();

// What a run over the fields and their mounting places shares: a field (1-based) takes
// part when it is in use and selected in the list; its multiplier, and a place's (by its
// record index, after the field's selection was applied) times its field's; the field
// made current with its places in order and their selection; its data file closed.
bool FieldTakesPart(int field);
double FieldMultiplier(int field);
bool PlaceTakesPart(int index);
double PlaceMultiplier(int field, int index);
int ListFieldOpen(int field);
// The field's three log lines: its designation after the field word, its two titles.
void FieldLogLines(int field);
void ListFieldClose();
// The Russian edition's terminal switch of the plan settings leaves the places' terminal
// lists out.
bool TerminalsLeftOut();

// The labels of the group headers and the log, loaded once in the module's life.
void CostListLabelsLoad();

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

// The place designation of the current place: "Szerelésihely: =FIELD+PLACE".
const char* PlaceDesignation();
void PlaceDesignationCompose(int placeIndex);
// The same with a blank between the field and the place, as the materials list run's progress
// line shows it; empty for an index outside the places.
std::string PlaceProgressLine(int placeIndex);

// The list run: the head of the list, then the grouping the list's processing settings
// choose, then the last page's end. 0 done, 1 ended early.
int RunMaterialsList();
