// The sample project as a DUNO utility's: its project data file marked as the utility's,
// its single-line data on the common part (field 255) as the utility keeps it (each
// device coded for its kind at its field's voltage, each bus bar of a catalogue bus bar
// type), the single-line layers of the common part's pages (one per field) named as the
// BELIX checks read them, each page marked as one block for the compilation onto one
// page (on the layer "Blokk illesztés": its identification text, frame and reference
// point), the one page with the fields' outlines and the blocks' places marked the same
// way side by side, and the single-line title blocks whose drawing settings name that
// layer.
#pragma once

// `all`: the project's ".All\" folder (a Windows path ending with '\'). Segbase must be
// started. 0 when done.
int BelixSamplePagesWrite(const char* all);
