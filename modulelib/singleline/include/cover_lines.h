// The line command of the cover page (13605): a polyline point after point with a rubber
// line from the last point, ended by a repeated point (a double click), by the end key
// or at 255 points, one point taken back on request. The line's attribute is remembered
// in the project settings.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kCoverLineCommand = 13605;
constexpr int kCoverLineMostPoints = 255;

// The points given so far of the line being drawn (x, y pairs).
std::vector<double>& CoverLinePoints();

void CoverLineCommand();
int32_t PolylineStep();
// The rubber line from the last point (the module kit's LineRubber is the work
// polyline's).
void CoverLineRubber(int32_t flags);
