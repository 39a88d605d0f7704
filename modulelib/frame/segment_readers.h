// Small readers of segment texts shared by the data stores.
#pragma once

// Reads the 15-byte text of segment 1 (SegmentText15Read4: segment 4) of an element
// into `text` (16 bytes, always terminated): "?" for an element below 1 or a segment
// that is not exactly 15 bytes. Returns the Segbase result (-1 for an element below 1).
int SegmentText15Read(int unit, int level, int element, char* text, int* length);
int SegmentText15Read4(int unit, int level, int element, char* text, int* length);

// Gives an element at least `count` segments; the Segbase result.
int SegmentsAtLeast(int unit, int level, int element, int count);
