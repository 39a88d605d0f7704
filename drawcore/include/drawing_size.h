// The drawing's paper in user units, the view fitted to it, the short history of
// views, screen pen widths from the paper line widths, and the settings of a new
// drawing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void SetDrawingSize(void);
TARVO_EXPORT void ZoomHistoryPush(void);
TARVO_EXPORT void SetViewGeometry(int32_t left, int32_t top, int32_t right, int32_t bottom, double xMin, double yMin, double xMax, double yMax, double scale, int32_t orthoOn);
TARVO_EXPORT void InputPointsToViewCentre(void);
TARVO_EXPORT void SetLineViewWidht(void);
TARVO_EXPORT void RajzlapOrigoTipusVizsgal(void);
TARVO_EXPORT void DefaultDrawingSettings(void);
