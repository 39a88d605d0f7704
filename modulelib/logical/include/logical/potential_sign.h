// Potential signs: the text of a potential (with an optional field or prefix part) in
// an optional frame or filled shape beside the wire at the cell that carries the
// potential's identifier, placed by its stored codes or by the wires at the cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "logical/potential.h"
#include "stores/potential_sign_style.h"

namespace logical {

// The style of the project settings, or null before they are loaded.
modulekit::PotentialSignRecord* PotentialSignStyle();

// Alignments of a sign to its anchor: left, right, above, below.
enum { kSignLeft = 1, kSignRight = 2, kSignAbove = 3, kSignBelow = 4 };

void LogicalCellDrawPotential(int32_t target, int32_t column, int32_t row);
void PotentialSignPlace(int32_t target, int32_t column, int32_t row, const modulekit::PotentialSignRecord* style,
                        PotentialDisplayRecord* record);
// Alignment and angle of a cell's sign; the automatic case sets `automatic` and adds
// its explicit direction bits to `codes` when given.
void PotentialSignPlacement(int32_t column, int32_t row, const PotentialDisplayRecord& record,
                            int32_t* alignment, double* angle, bool* automatic, int32_t* codes);
void PotentialSignDraw(int32_t target, double x, double y, const PotentialDisplayRecord& record,
                       const modulekit::PotentialSignRecord& style, double angle, int32_t alignment);
void PotentialSignText(const PotentialDisplayRecord& record, char* out, size_t size);
void PotentialSignArc(double start, double end, double radius, double cx, double cy);
void PotentialSignCodesUpdate(int32_t target, int32_t column, int32_t row);
// The sign's centre from the anchor (the extents are the sign's width and height).
void PotentialSignCentre(double x, double y, double width, double height, double angle,
                         int32_t alignment, double gap, double* cx, double* cy);

}  // namespace logical
