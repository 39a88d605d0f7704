// The pick of an element on the page's logical raster: the element modify command that
// opens the editor of what the user picked (the placed part of the picked cell comes
// from RasterSymbolOrigin of the raster tracing).
#pragma once

#include <cstdint>

// Command 13030: a one-point pick on the raster whose cell's device part opens the device
// modify dialog, and whose free symbol the device data dialog, again until the user ends
// it. Only symbols are edited yet: another element picked is told so and the pick goes on.
void ElementModifyPickStandIn();
