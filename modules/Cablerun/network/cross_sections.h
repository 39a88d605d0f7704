// The cross-sections of the channel parts under the combs that ask for one (shape part
// 3): the channel's section with its cables packed into the compartments as circles
// and the comb's code in a round label above it, laid out one after another on
// generated plan pages. The packing is plain geometry, callable without a drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/channel_standard.h"

struct CombTableRow;

// Section coordinates: mm of the drawing, x from the outer left edge, y upward with the
// top edge of the section at 0.
struct SectionCircle {
  double x = 0, y = 0, r = 0;
};
struct SectionArea {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

constexpr double kPlacementEps = 1.1920928955078125e-6;
// A diameter of 0 or less is taken as this.
constexpr double kDefaultCableDiameter = 10.0;

// The circle of radius r at (x, y) stays inside the area's floor and walls and clear of
// every placed circle but the two excepted ones (-1: none); the top is not tested.
bool PlacementValid(double x, double y, double r, const SectionArea& area, const std::vector<SectionCircle>& circles,
                    int32_t except1, int32_t except2);
// The bottom row filled from the left: the rightmost place beside a circle on the floor
// that fits; `floorFull` once a place beside one would run past the right wall.
bool FloorPlace(double r, const SectionArea& area, const std::vector<SectionCircle>& circles, double& x, double& y,
                bool& floorFull);
// The lowest place against a wall or in the gap of two placed circles.
bool StackPlace(double r, const SectionArea& area, const std::vector<SectionCircle>& circles, double& x, double& y);
// The floor first, then the stack; `height` the height used (top of the circle less y0).
bool CablePlace(double r, const SectionArea& area, const std::vector<SectionCircle>& circles, double& x, double& y,
                double& height);

// One compartment packed from its cables' diameters in mm: the circles in the order
// placed (a cable without a place is left out), the packed height, and whether it runs
// out of the area's top.
struct PackedCompartment {
  std::vector<SectionCircle> circles;
  std::vector<int32_t> placed;  // index into the diameters of each circle
  double height = 0;
  bool overflow = false;
};
PackedCompartment CirclesPack(const SectionArea& area, const std::vector<double>& diameters);

// The cables (rows of the loaded cable list; others are passed over) packed into the
// area, drawn as circles when `draw` is set; 1 when the packed height leaves the area.
int32_t CompartmentCablesPack(const SectionArea& area, const std::vector<int32_t>& cables, bool draw, double& height);
// The areas the section of the standard packs its cables into (the first tray alone
// with `measuring`), left to right or top down.
std::vector<SectionArea> CompartmentAreas(const ChannelStandard& standard, bool measuring);
// The part's cables split into compartments and packed; the greatest packed height.
double CompartmentsPack(const CombTableRow& part, bool draw);

// One cable circle with the style of its status (0-4, else 0) at the current transform.
void CableCircleDraw(double x, double y, double r, int32_t status);
// The outline (and fill) of one section body at the current transform.
void SectionOutlineDraw(const ChannelStandard& standard);
// The whole section of the part into the paste buffer, its label above it; `box` the
// four corners of the area it occupies, turned with the section.
void CrossSectionDraw(const CombTableRow& part, double box[8]);
// The designation on the part's label and in the page title: its number or letters
// (the comb's own number, else the number of the channel part), or the comb's own text.
std::string SectionLabelText(const CombTableRow& part);
// The section angle of a comb's sections: 0, 90 or -90 degrees.
double SectionAngle(const CombTableRow& part);

// The phase of the analysis: every marked part's section on the generated pages, the
// pages saved at the end unless the run was stopped.
void CrossSectionPagesDraw();
// The combs that ask for their channel's cross-section.
bool CombWantsCrossSection(const CombTableRow& part);
