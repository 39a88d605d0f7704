// What the output engine needs of the graphic base that its exported face does not
// offer yet: the print view values and background-layer print options, the built-in
// dash drawer and the dictionary translation. Each has one plain stand-in here until
// the base exports it; tests replace them through the hooks below.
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

// The dictionary translation of the base: flags, the two translation font slots and the
// spacing value. The stand-in reports translation as not active.
struct OutputTranslation {
  int32_t active;
  int32_t flags;
  uint8_t slot1, slot2;
  int32_t spacing;
};
void GetTranslationSettings(OutputTranslation* out);
// The next line's position under a text; the translated text into the work area.
void TranslateTranszfom(int32_t paperSize, double height, double angle, int32_t spacing, double* x, double* y);
int32_t TranslateText(const char* text, int32_t length, int32_t number);

// A test installs its own translation through this hook (null restores the stand-in).
typedef void (*TranslationHook)(OutputTranslation* out);
void SetTranslationHook(TranslationHook hook);
