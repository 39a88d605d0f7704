// The rubber bands of the command steps: each callback draws, for the moving point of
// the running point input, the figure the step is about to create (flags 4 erase the
// figure drawn last, 2 draw it at the new point, 6 both), and the two exports that set
// the rubber points for commands that compute a point themselves.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
TARVO_EXPORT void rubber_no(int32_t flags);
TARVO_EXPORT void rubber_single_line(int32_t flags);
TARVO_EXPORT void RubberSingleLineThick(int32_t flags);
TARVO_EXPORT void rubber_rect(int32_t flags);
TARVO_EXPORT void rubber_rectangle(int32_t flags);
TARVO_EXPORT void rubber_zoom_window(int32_t flags);
TARVO_EXPORT void rubber_zoom_window_centre(int32_t flags);
TARVO_EXPORT void rubber_ref_line(int32_t flags);
// The block mirror's window corners: the axis with the mirror image of the moving point,
// then of the window.
TARVO_EXPORT void MirrorAxisRubberFirst(int32_t flags);
TARVO_EXPORT void MirrorAxisRubberSecond(int32_t flags);
TARVO_EXPORT void rubber_ref_line_rect(int32_t flags);
TARVO_EXPORT void rubber_corner_line(int32_t flags);
TARVO_EXPORT void rubber_circle_diameter(int32_t flags);
TARVO_EXPORT void rubber_circle_centre(int32_t flags);
TARVO_EXPORT void rubber_circle_3pt(int32_t flags);
TARVO_EXPORT void rubber_arc_start(int32_t flags);
TARVO_EXPORT void rubber_arc_end(int32_t flags);
TARVO_EXPORT void rubber_ellipse(int32_t flags);
TARVO_EXPORT void rubber_ellipse_start(int32_t flags);
TARVO_EXPORT void rubber_ellipse_end(int32_t flags);
TARVO_EXPORT void rubber_polygon(int32_t flags);
TARVO_EXPORT void rubber_picture(int32_t flags);
TARVO_EXPORT void rubber_symbol(int32_t flags);
TARVO_EXPORT void rubber_text(int32_t flags);
TARVO_EXPORT void rubber_paste(int32_t flags);
TARVO_EXPORT void rubber_paste_draw(int32_t flags);

TARVO_EXPORT double* SetRubPoint(double* point);
TARVO_EXPORT double* SetPointInputFirstCurPos(double* point);
}
