// The markers that the evaluation writes onto a single-line page with the Draw setting:
// crossings of device lines (kind 2 with a busbar, 3 with a wire, 4 with another
// device) and the nodes that a wire's merge removes (kind 6), each with two numbers.
#pragma once

#include <cstdint>

// The marker writer of the evaluation run (DrawEvaluationMarker). Only the run's Draw
// setting asks for markers, and nothing sets it until the run with its settings is
// built: the stand-in writes nothing.
void DrawEvaluationMarkerStandIn(double x, double y, int32_t kind, int32_t first, int32_t second);
