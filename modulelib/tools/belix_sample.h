// The sample project as a DUNO utility's: its project data file marked as the utility's,
// its single-line data on the common part (field 255) as the utility keeps it, the
// single-line layers of the common part's first page (field 1's drawing) named as the
// BELIX checks read them, that page marked for
// the compilation onto one page (the block on the layer "Blokk illesztés": its
// identification text, frame and reference point), the one page of that field with the
// block's place marked the same way, and the single-line title blocks whose drawing
// settings name that layer.
#pragma once

// `all`: the project's ".All\" folder (a Windows path ending with '\'). Segbase must be
// started. 0 when done.
int BelixSamplePagesWrite(const char* all);
