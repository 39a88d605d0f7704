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

// The BELIX variant written by `BelixSamplePagesWrite` made a project of the earlier
// BELIX handling, as the project manager's conversion meets one: its own catalogues
// stamped "DUNO Zrt. BELIX: V1.00", its project data file a V9.1 one without the
// utility's mark, its fields named but holding no data (the data on the common part).
// Segbase must be started; 0 when done.
int BelixEarlierProjectMake(const char* all);
