// The check of a bus bar's stored catalogue type and nominal data against the device
// catalogue, which the plan check and the voltage-level page check make of every bus bar
// chain, and the split of a nominal data text into its values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t kBusBarTypeNoSegments = 2146, kBusBarTypeNameDiffers = 2147, kBusBarDataNoSegments = 2148,
                  kBusBarDataDiffers = 2149, kBusBarTypeNameUnread = 2150, kBusBarDataNameUnread = 2151,
                  kBusBarCatalogueFinding = 2175;

// A bus bar's stored catalogue type and nominal data against the device catalogue (open
// as unit 2): 0 when nothing differs or it has no type, 1 when a finding was reported
// (error 2175 with the bus bar's location, the finding and the catalogue element; the
// caller's flag set). The location lines are of kind 3, or of kind 6 with `locationFlag`
// set (the export's one page).
int BusBarCatalogueCheck(int32_t* errorFlag, int32_t typeId, const char* typeName, int32_t nominalId,
                         const char* nominalText, int32_t busBar, int32_t layer, int32_t locationFlag);
// Up to three TAB-separated values of a nominal data text.
void NominalValuesSplit(const char* text, size_t size, std::string values[3]);
