// The sample sign of the potential sign settings box: one sign drawn with the box's
// working style as records of the current record buffer, which the box then paints
// into its preview. The modules that show the box hand it this writer at their start.
#pragma once

#include <cstdint>

#include "stores/potential_sign_style.h"

namespace logical {

void PotentialSignSampleRecordsWrite(const modulekit::PotentialSignRecord& style, const char* text, double x, double y,
                                     bool marked, double angle, int32_t alignment);

}  // namespace logical
