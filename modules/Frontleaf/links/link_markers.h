// The markers of the cover page's links: a dot at the link point, a stem and an arrow
// head ten units above it (an output link) or below it (an input link), drawn on the
// screen only.
#pragma once

#include <cstdint>

// The geometry of one marker: the two dots, the stem and the three points of the head.
struct LinkMarkerShape {
  double dots[2][2];
  double stem[2][2];
  double head[3][2];
};
LinkMarkerShape LinkMarkerShapeOf(int32_t state, double x, double y);
void LinkMarkerDraw(int32_t state, double x, double y);
// The markers of every loaded link whose point lies on the page.
void CoverLinkMarkersDraw(int32_t page);
