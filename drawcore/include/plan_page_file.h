// Plan-page and title-block files of the electrical modules: the drawing file layout
// under a signature the module passes, a plan page with its page record, a title block
// with the drawing settings; the older 6.00 layout is read as well.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"

#pragma pack(push, 1)

// The page record of a plan page (host record DrawingDataPage), stored whole as the
// page section of plan-page files.
struct [[gnu::packed]] DrawingDataPage {
  int32_t PageDataFlag;      // not 0: the record holds page data and is saved
  int16_t PaperWidth;        // millimetres
  int16_t PaperHeight;
  char UnitText[3];
  double UnitFactor;
  char ScaleText[9];
  double ScaleFactor;
  double DrawingScale;
  double OriginX;
  double OriginY;
};
static_assert(sizeof(DrawingDataPage) == 60);
static_assert(offsetof(DrawingDataPage, PaperWidth) == 4);
static_assert(offsetof(DrawingDataPage, PaperHeight) == 6);
static_assert(offsetof(DrawingDataPage, UnitText) == 8);
static_assert(offsetof(DrawingDataPage, UnitFactor) == 11);
static_assert(offsetof(DrawingDataPage, ScaleText) == 19);
static_assert(offsetof(DrawingDataPage, ScaleFactor) == 28);
static_assert(offsetof(DrawingDataPage, DrawingScale) == 36);
static_assert(offsetof(DrawingDataPage, OriginX) == 44);
static_assert(offsetof(DrawingDataPage, OriginY) == 52);

#pragma pack(pop)

// 1 when the file was opened and recognised (and its content sound), else 0.
TARVO_EXPORT int32_t LoadVolmarkTervlap(int32_t report, const char* signature, const char* folder,
                                        const char* name, int32_t withSettings, int32_t refreshLayers);
// 0 after writing, 1 when the file cannot be created or a write failed.
TARVO_EXPORT int32_t SaveVolmarkTervlap(const char* signature, const char* folder, const char* name,
                                        int32_t withSettings);
TARVO_EXPORT int32_t SetOriginalDrawingVOLMARKDataPage(DrawingDataPage* page);
