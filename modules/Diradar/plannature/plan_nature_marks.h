// The plan-nature marks: filled, optionally outlined shapes written on the mark layer of
// a page around what the comparison found new or changed (a box around a placed device of
// a disposition drawing, with optional cross lines, a band along a line), in the style of
// the active plan-nature block. The marks are marker elements of the page, so a new run
// finds and removes the old ones of both plan natures.
#pragma once

#include <cstdint>
#include <vector>

#include "circuit_wires.h"
#include "frame/geometry.h"

struct PlanNatureMethod;

// The graphic types of a mark's records: outline, fixed fill, user fill, cross lines; a
// dismantling plan (plan-nature mode 1) takes the first, every other mode the second.
struct PlanNatureMarkTypes {
  int32_t outline, fixedFill, userFill, crossLine;
};
PlanNatureMarkTypes PlanNatureMarkTypesOf(uint8_t planNatureMode);

// The style the marks are written in; null when the module has no plan-nature record.
const PlanNatureMethod* PlanNatureMarkStyle();

// Writes the work polyline (its first 255 points) as one mark on the mark layer: the
// outline when the style's mode asks for it, the fixed and the user fill; drawn at once
// while the pages are shown. The write type and layer are kept.
void WritePlanNatureMark();
// The closed rectangle (x1,y1) (x2,y1) (x2,y2) (x1,y2) (x1,y1) as one mark.
void WriteMarkRectangle(double x1, double y1, double x2, double y2);

// The mitre joint of a band of half width `w` at vertex `v` between the incoming and the
// outgoing direction: its left and right offset points (both `v` for a full turn back).
struct BandOffset {
  modulekit::GeoPoint left, right;
};
BandOffset BandOffsetPoints(double w, const modulekit::GeoPoint& v, const modulekit::GeoPoint& incoming, const modulekit::GeoPoint& outgoing);
// The closed band outline of half width `w` along `line` (at least two points; empty
// otherwise): first point, right side, last point, left side backwards, first point. A
// capped end takes the mitre between its end segment and the way from each side back to
// the end point where that side is at least 2.5 long (the start comes to a point, the
// end reaches `w` past the line); an end without cap lies flush across the end point.
std::vector<modulekit::GeoPoint> BandOutline(const std::vector<modulekit::GeoPoint>& line, double w, bool capStart, bool capEnd);
// A band of the style's wire half width along the line, both ends capped, as one mark.
void WritePolylineBandMark(const std::vector<modulekit::GeoPoint>& line);

// The band of the style's wire half width along the whole wire (nothing for fewer than
// two points); its page connection ends and a stub's cut end take no cap.
void WriteWireBandMark(const CircuitWire& wire);
// The part of the wire near its marked end `end` (0 end A, 1 end B) that a stub mark
// covers, with the style's stub length `longest`: the whole wire when it is shorter than
// 10, or no longer than `longest` and marked at both ends; else a piece of `longest`
// (half the wire when that is shorter, 0.5 less with both ends marked), its marked end
// first and its cut end of kind `kWireEndStubCut`.
CircuitWire WireStub(const CircuitWire& wire, int end, double longest);
// The stub of `WireStub` with the style's length as a band mark.
void WriteWireStubMark(const CircuitWire& wire, int end);

// The box of the database element last read (its frame widened by the style's disposition
// margin over the page scale, placed by the element's reference point and angle) as one
// mark, with the two cross lines when the style's mode asks for them.
void WriteDispositionMark();

// Deletes every mark record of both plan natures on the current page; true when there
// was one.
bool EraseOldPlanNatureMarks();

// The frame around the text record of the work area, `extra` wider on the right (and on
// the left too when `flag` is 0), turned with the text, as one mark.
void WriteTextFrameMark(double extra, int32_t flag);
// The box around a device connection point's cell: the symbol's extents where the
// device's apparatus data give them (`symbolFlag`), the terminal's where it is a
// terminal-kind device, else a square of the style's element margin.
void WriteConnectionPointMark(int32_t device, int32_t point, int32_t symbolFlag, int32_t terminalKindFlag,
                              int32_t column, int32_t row);
// The box of `WriteConnectionPointMark` around the cell point (x, y) with margin `m`;
// `named` when the device's apparatus record was read for it.
struct ConnectionPointBox {
  double x1, y1, x2, y2;
  bool named;
};
ConnectionPointBox ConnectionPointBoxOf(int32_t device, int32_t point, int32_t symbolFlag, int32_t terminalKindFlag,
                                        double x, double y, double m);
// The box around a terminal's cell and the frames of its labels, while layer 8 is in use.
void WriteTerminalMark(int32_t column, int32_t row);
// The outline around a cable label at a cell, while layer 9 is in use.
void WriteCableLabelMark(const char* cableName, int32_t cableField, int32_t cableFileField, int32_t cable,
                         int32_t column, int32_t row);
// The frames of a page connection's texts at the raster cell of the point.
void WritePageConnectionMarks(double x, double y);

// The outline of a cable label around the cell point (x, y): E the element margin, H the
// half height, w the reach along the label, B the second side's reach, `texts` whether a
// text was measured; vertical or horizontal.
struct CableLabelShape {
  double E = 0, H = 0, w = 0, B = 0;
  bool texts = false, secondSide = false, vertical = false;
};
std::vector<modulekit::GeoPoint> CableLabelOutline(double x, double y, const CableLabelShape& shape);
// The corners of a text frame before it is turned: the box of width W and height H moved
// by the justification code, `extra` and `flag` as `WriteTextFrameMark` takes them.
std::vector<modulekit::GeoPoint> TextFrameCorners(double W, double H, int32_t justification, double extra, int32_t flag);
