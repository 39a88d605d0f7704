// The evaluation markers. The evaluation run that writes them onto the pages, with the
// layer it keeps for them, is not in this build: the markers are drawn nowhere.
#include "evaluation/evaluation_markers.h"

void DrawEvaluationMarkerStandIn(double, double, int32_t, int32_t, int32_t) {}
