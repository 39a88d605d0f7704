// What the output engine needs of the graphic base that its exported face does not
// offer yet: the print view values and background-layer print options, and the
// built-in dash drawer. Each has one plain stand-in here until the base exports it.
#pragma once

#include <cstdint>

#include "win32.h"

// The base's print view values: copies, page offset on the paper (millimetres), page
// scale and the black-print flag; and the two background-layer print options.
struct PrintViewValues {
  int32_t copies;
  int32_t paperX, paperY;
  double rateX, rateY;
  int32_t blackText;
  int32_t viewBackLayer;     // the view's background-layer option
  int32_t printBackLayer;    // the host's background-layer print option
};

// The stand-in keeps one record for the process: one copy, no offset, scale 1, colours.
PrintViewValues* GetPrintViewValues(void);

// The base's dash drawer for line types 1..7 (millimetre dash tables scaled by `scale`):
// the stand-in draws the segment with dashes of its own table.
void DrawDashedSegment(HDC dc, int32_t type, int32_t pixelWidth, double scale, double pixelsPerMm,
                       double x0, double y0, double x1, double y1);
void RestartDashedSegment(void);
