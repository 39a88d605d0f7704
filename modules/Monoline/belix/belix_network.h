// The network sections of the BELIX document: the bus bars with their catalogue type and
// drawn chains, the connecting wires of the fields, and the points where the fields meet
// a bus bar or branch off a connecting wire. Each writer returns 0 when done, 1 when a
// write failed or the run was stopped (the keep-running word is then 0).
#pragma once

#include <cstdint>

constexpr int32_t kBelixRailOutside = 2181;
constexpr int32_t kBelixRailShared = 2182;
constexpr int32_t kBusBarTypeNoSegments = 2146, kBusBarTypeNameDiffers = 2147, kBusBarDataNoSegments = 2148,
                  kBusBarDataDiffers = 2149, kBusBarTypeNameUnread = 2150, kBusBarDataNameUnread = 2151,
                  kBusBarCatalogueFinding = 2175;

// The box is the outline of the drawing's fields (x min, y min, x max, y max); an empty
// box (min above max) checks no chain against it.
int WriteBelixBusBars(double xMin, double yMin, double xMax, double yMax);
int WriteBelixConnectingWires();
int WriteBelixConnectionPoints();

// A bus bar's stored catalogue type and nominal data against the device catalogue (open
// as unit 2): 0 when nothing differs or it has no type, 1 when a finding was reported
// (error 2175 with the bus bar's location, the finding and the catalogue element; the
// caller's flag set). The location lines are of kind 3, or of kind 6 with `locationFlag`
// set (the export's one page).
int BusBarCatalogueCheck(int32_t* errorFlag, int32_t typeId, const char* typeName, int32_t nominalId,
                         const char* nominalText, int32_t busBar, int32_t layer, int32_t locationFlag);
