// The drawing of a mounting place from its record (frame, fill, designation texts with
// their leader, or a badge with its label) and the label texts and their numbering.
#pragma once

#include <cstdint>

#include "cablerun_places.h"

// The place's records, relative to its insertion point, into the current record buffer;
// `box` gets the frame (x1, y1, x2, y2).
void DrawPlaceGraphics(const PlaceElementRecord& record, const PlaceGraphics& graphics, double box[4]);
// The half sizes (a size below 2 counts as 200) and the frame centre relative to the
// insertion point.
void PlaceReferenceOffset(const PlaceElementRecord& record, const PlaceGraphics& graphics, double half[2],
                          double offset[2]);
// The offset of frame point `code` (0..12) from the frame centre.
void PlaceFramePoint(int32_t code, const double half[2], double out[2]);
// The label text for the label number of a generated label, or a hand-written one made
// sound.
void FormatPlaceLabel(PlaceGraphics& graphics);
// Labels of the place table numbered, duplicate hand-written labels marked.
void NumberPlaceLabels();
// A text sized in paper millimetres that stays readable upside down.
TextAttrib PaperText(int32_t color, int32_t alignment, double width, double height);
// The look of new places compiled into the module: a plain frame labelled with its
// designation and description on a leader.
void PlaceGraphicsDefaults(PlaceGraphics& out);
