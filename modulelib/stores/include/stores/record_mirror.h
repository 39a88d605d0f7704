// The mirror routines of the symbol block build, each on the element of the work area:
// the shell mirrors the records of its plate cut-outs with them.
#pragma once

#include <cstdint>

namespace modulekit {

// Mirror bits: 1 left-right (x negated), 2 up-down (y negated).
constexpr uint8_t kMirrorLeftRight = 1;
constexpr uint8_t kMirrorUpDown = 2;

void ElementExtentMirror(uint8_t mirror);
void RubberPointsMirror(uint8_t mirror);
void TransformMirror(uint8_t mirror);
void TextAttribMirror(uint8_t mirror);
void EllipseMirror(uint8_t mirror);
// The mirror routine of a record by its type (its element in the work area).
void RecordMirror(uint8_t type, uint8_t mirror);
// Text position code of a text mirrored by one bit.
int32_t TextPositionMirrored(int32_t code);
// A point mirrored about the origin by the mirror bits.
void PointMirrored(double& x, double& y, uint8_t mirror);

}  // namespace modulekit
