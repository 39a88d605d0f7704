// The layout picture's internals: the units it reads and the readers of a picture's
// drawing and record, shared by the device data fill and the view.
#pragma once

#include <cstdint>

#include "cp1250.h"

struct RecordBufferDesc;

namespace layoutpicture {


constexpr int32_t kDeviceCatalogueUnit = 2, kDeviceCatalogueKind = 5;
constexpr int32_t kLayoutSymbolUnit = 6, kLayoutSymbolKind = 3;
constexpr int32_t kLayoutSymbolFileKind = 4;
constexpr int32_t kLayoutDrawingMost = 128000;
inline const char* const kNothing = " <Nincs>...";
inline const char* const kPictureFault = "-Hiba!!!";

// A manufacturer database's unit is one of the qualified slots.
inline bool QualifiedUnitUsable(int32_t unit) { return unit >= 17 && unit <= 127; }

// The picture's record into the view's record (cleared when it cannot be read).
void LayoutRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment);
// The picture's drawing laid into `buffer`; 1 when a sound drawing was read.
int32_t LayoutDrawingLoad(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer);

}  // namespace layoutpicture
