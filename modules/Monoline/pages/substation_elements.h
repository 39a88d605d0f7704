// The substation and its fields in the BELIX XML document: the substation element with
// the box around every traced field area, then one field element per field in use with
// the outline of each of its areas and its identifier as a plan sign. Written from the
// page's field mark list, which the field identifier collection filled; each writer
// answers 0 to go on and 1 to stop (a write failure or the user's stop).
#pragma once

#include <cstdint>

#include "pages/fitting_checks.h"

int32_t SubstationElementWrite(FittingRectangle* box);
int32_t FieldElementsWrite();
