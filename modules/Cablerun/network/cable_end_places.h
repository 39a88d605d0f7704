// The place step of the analysis: the place table of the analysed pages and of the loaded
// cable list's further ends, the ends that are not drawn completed with the symbol data
// of their device from the catalogues, and the places that cannot take part in routing
// reported.
#pragma once

#include <cstdint>

void PrepareCableEndPlaces();
void CollectDevicesAndPlaces();
// The place's description lines in the analysis log (and its location in the error list).
void ReportCableEndPlace(int32_t place);
// The cable allowance at an end, kept between the symbol's depth and twice of it.
double ClampEndAllowance(double allowance, double symbolDepth);
