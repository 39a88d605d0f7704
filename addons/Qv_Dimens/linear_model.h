// The model of the linear dimensions: the base line, the dimension line of each chain
// level, the projection of measured points onto it with their extension data, the sort
// along the dimension direction and the chain list. The point and section commands and
// the grip edit of a line block work on it; nothing here draws.
#pragma once

#include <cstdint>

#include "dimension_place.h"
#include "dimension_state.h"

namespace qvdimens {

constexpr int32_t kLinearPoints = DIMENSION_MAX_POSITIONS;
constexpr int32_t kChainPoints = 252;

struct LinearState {
  bool horizontal = true;
  double direction = 0;  // degrees
  Pt p1, p2;
  SlopeForm base;
  int32_t chainLevel = 0;
  SlopeForm current;
  Pt currentPoint;
  int32_t count = 0;
  Pt points[kLinearPoints];
  Pt measured[kLinearPoints];
  double ext[kLinearPoints][2] = {};
  double dist[kLinearPoints] = {};
  int32_t chainCount = 0;
  Pt chain[kChainPoints];
  Pt cut;  // the section's cutting point
};

LinearState& Linear();

// (h ? 0 : 90) plus the user angle when switched on; a negative sum gets 180 once.
double DimensionDirection(bool horizontal);
SlopeForm LineOfDirection(double degrees, Pt through);
Pt FootOn(const SlopeForm& l, Pt p);
// The dimension line of the current chain level; the level grows by advance.
void MeretVonalSzamol(int32_t advance);
// Every point replaced by its foot on the current dimension line, with its extension data.
void ProjectPoints();
// Sorted along the dimension direction with the measured points, distances built; with
// recording the first and last measured point go to the chain list.
void MeretPontRendez(bool record);
void ZeroStepRemoval();
// The linear dimension of the current lists.
DimensionData LinearDimension();
// The preview of the dimension line, screen only: in chain mode the level-0 line across
// the window (line type 2), then the current level's line (type 1).
void MeretVonalRajzol();
// Toggles a point into the list: an equal one (exact compare) is removed, else it is
// appended; false when it was removed.
bool TogglePoint(Pt p);

}  // namespace qvdimens
