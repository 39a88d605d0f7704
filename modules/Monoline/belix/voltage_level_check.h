// The check of a single-line page of the BELIX data by its voltage-level layers: the
// connection points and connecting wires on the bus bar layers, the bus bars, the
// devices and stray single-line symbols on the device layers, each fault a message of
// the error list with its detail lines; the page's connection points, rails, wires and
// faultless devices collected into the station-bus page lists that the BELIX export
// walks.
#pragma once

#include <cstdint>

constexpr int32_t kUnnamedLayerFound = 2130;

// `seen` holds one byte per apparatus number 1-4090, zeroed by the caller once a run.
// `planCheck` 1: a page of the plan check (positions compared with the records, the
// enclosed-device membership brought up to date in the record buffer, the frames
// checked, the lists emptied again at the end); 0: the export's compiled page (the
// lists stay filled). Stops when the user stops.
void VoltageLevelPageCheck(uint8_t* seen, int32_t planCheck);

// Message 2130 once, at the first drawn record whose layer has no name.
void UnnamedLayerCheck();
