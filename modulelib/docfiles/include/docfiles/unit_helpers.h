// Small Segbase helpers shared by the files of this folder: the element of a mounting
// place and the segment count of an element.
#pragma once

namespace modulekit {

// Reads a segment: the bytes delivered, 0 on a failed read.
int SegmentRead(int unit, int level, int element, int segment, void* to, int length);
// The element of place `place` (1-based) of the current field; 0 when it has none.
int PlaceElementOf(int place);
// The segments of an element (0 for one never written); -1 when it cannot be read.
int SegmentCountOf(int unit, int level, int element);
// Gives the element at least `count` segments; false when it cannot.
bool SegmentsEnsure(int unit, int level, int element, int count);

}  // namespace modulekit
