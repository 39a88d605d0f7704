// Dimension blocks: linear chains, radius and diameter, and angle dimensions built as
// one group of graphic type 516 that carries its style and measured data as named
// items, so it can be read back and regenerated; and the dimension settings dialog.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// "DimensionBlokk-Circ-SizeV8.20": 1 radius, 0 diameter; the leader point; the radius.
struct [[gnu::packed]] DimensionCircleData {
  int32_t kind;
  double x;
  double y;
  double radius;
};
static_assert(sizeof(DimensionCircleData) == 28);
static_assert(offsetof(DimensionCircleData, x) == 4);
static_assert(offsetof(DimensionCircleData, radius) == 20);

// "DimensionBlokk-Angle-SizeV8.20": the arc point and the two leg points, relative to
// the vertex.
struct [[gnu::packed]] DimensionAngleData {
  double arc[2];
  double leg1[2];
  double leg2[2];
};
static_assert(sizeof(DimensionAngleData) == 48);
static_assert(offsetof(DimensionAngleData, leg1) == 16);
static_assert(offsetof(DimensionAngleData, leg2) == 32);
#pragma pack(pop)

#define DIMENSION_BLOCK_GRAPHIC_TYPE 516
#define DIMENSION_MAX_POSITIONS 256

extern "C" {
// The records of a linear chain of count positions (at most 256) in its own frame,
// written into the current buffer; pairs hold (angle, distance) per position.
TARVO_EXPORT void LineMeretHaloGeneral(DimensionStyle style, int32_t count, const double* positions,
                                       const double* pairs);
// The records of a radius or diameter dimension in the cleared paste buffer; returns
// the negated direction of the leader point in degrees.
TARVO_EXPORT double SugarMeretHaloGeneral(DimensionStyle style, DimensionCircleData circle);
TARVO_EXPORT void SzogMeretHaloGeneral(DimensionStyle style, DimensionAngleData angle);
// The block of the kind and data last read or set, built in the paste buffer.
TARVO_EXPORT void MakeDimensionBlock(void);
// After a group header was read: its kind and data taken; 0 with a beep when it is no
// dimension block.
TARVO_EXPORT int32_t ReadDimensionBlock(void);
TARVO_EXPORT int32_t SetDimensioning(HWND owner, int32_t restrict);
TARVO_EXPORT INT_PTR CALLBACK BoxSetDimension(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT double QuantizeToDecimals(double value, int32_t n);
// The data of the next MakeDimensionBlock: kind 1 linear, 2 circle, 3 angle.
TARVO_EXPORT void SetDimensionBlockData(int32_t kind, const DimensionStyle* style, int32_t count,
                                        const double* positions, const double* pairs,
                                        const DimensionCircleData* circle, const DimensionAngleData* angle);
// The kind (0 none) and style last read or set.
TARVO_EXPORT int32_t GetDimensionBlockKind(DimensionStyle* outStyle);
// The whole block data last read or set (any out pointer may be null): positions and
// pairs take 256 entries; returns the kind.
TARVO_EXPORT int32_t GetDimensionBlockData(DimensionStyle* outStyle, int32_t* outCount, double* outPositions,
                                           double* outPairs, DimensionCircleData* outCircle,
                                           DimensionAngleData* outAngle);
}
