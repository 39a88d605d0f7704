// The status line at the bottom of the main window: cursor coordinates, the last input
// point, the ortho frame origin and the point-input mode, with the coordinate texts a
// module may take over through the host record's formatter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"

// Every coordinate text fits into this many bytes with its terminating zero.
#define COORDINATE_TEXT_SIZE 40
// The third text of a module's coordinate formatter (host record, the coordinate text
// callback): a description of what lies under the cursor, up to this many bytes with
// its zero; the first two are coordinate texts of COORDINATE_TEXT_SIZE.
#define COORDINATE_ECHO_TEXT_SIZE 128

TARVO_EXPORT void PaintMessageArea(void);
TARVO_EXPORT void PaintCursorCoordinates(int32_t ortho, int32_t polar);
TARVO_EXPORT void PaintStatusPanel(int32_t ortho, int32_t polar);
TARVO_EXPORT void OrigoPointPaint(int32_t ortho, int32_t polar);
TARVO_EXPORT void PointInputModEcho(int32_t mode);
TARVO_EXPORT void FormatCoordinates(const double* x, const double* y, char* text1, char* text2, int32_t ortho, int32_t polar, int32_t withUnit);
TARVO_EXPORT void FormatOrthoOrigin(const double* x, const double* y, char* text1, char* text2, int32_t polar, int32_t withUnit);
TARVO_EXPORT void ShowTextLabels(void);
