// The page checks of the current page: the device symbol and logical grid checks and
// the element walk that finds elements on the wrong layer, on layer 3 or on unnamed
// layers and wires whose wire type the field lacks, moving the misplaced ones to their
// layer when a fix is chosen.
#pragma once

#include <cstdint>

// `page` is the page the findings point to (the loaded page).
void RunPageChecks(int32_t page);
void CheckPageElements(int32_t page);
