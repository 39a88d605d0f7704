// The field's connection place unit ("ConectPlace" ".Inf", unit 8), which keeps the
// terminal strip lists of the mounting places (level 1: one element per place, one
// segment per rail) and the strip editor's per-terminal data (level 2): its opening,
// creation and upgrade for the place list generation, which reads the strips' accessories.
#pragma once

#include <cstdint>

constexpr int kConnectionPlaceUnit = 8;
constexpr int32_t kConnectionPlaceError = 311;

// -1 when unit 8 is open and usable; 311 after an error (the module's message 311 shown,
// the unit closed). A missing file is created; a "V6.0" unit of a writable field is
// upgraded. With `level2` the unit is also made to have the strip editor's level of 255
// elements, marked by "Weidmüller 1.00" in segment 2 of its first element.
int ReadConnectionPlaceFile(int level2);
