// The automatic cost codes of a plan nature run: the devices, cables and terminals of a
// field get new, existing, used or to be dismantled from the fitting module's comparison
// of the field with the compare project, written back to the field's databases and logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fittingplans/fitting_place_data.h"

enum CostCode : uint8_t {
  kCostNew = 0,
  kCostExisting = 1,
  kCostUsed = 2,
  kCostDismantled = 3,
  // What the element states give besides the codes: left out of the comparison, and not
  // in it at all; the element's code is left as it is.
  kCostExcluded = 4,
  kCostNotCompared = 255,
};

// The element states: the code the comparison gives the element.
uint8_t DeviceCompareState(const fittingplans::FittingPlaceList& list, int32_t device);
// A cable of the cable file of `scannedField`, in the comparison of `field`.
uint8_t CableCompareState(const fittingplans::FittingPlaceList& list, int32_t field, int32_t scannedField, int32_t cable);
// Terminal `terminal` (its entry index) of strip `strip` (from 0) of place `place` (1-based).
uint8_t TerminalCompareState(const fittingplans::FittingPlaceList& list, int32_t place, int32_t strip, int32_t terminal);

// The codes of the open field from its comparison, devices, cables and terminals in this
// order while the run goes on. `heading` is the heading logged before the field's first
// change (at most once per field; none when empty).
void SetCostCodesOfField(const fittingplans::FittingPlaceList& list, const std::string& heading);
