// The panel devices of a terminal strip page measured before the strip's columns are
// placed: the layout of a device's symbol part along the rail, the width in columns of
// its symbols and its terminal pairs, and the extra width of a device split over pages.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"

namespace modulelib {
struct AparatPointEntry;
struct PlaceAparatEntry;
}  // namespace modulelib

namespace fittingplans {

constexpr int kPanelWidthEntries = 2048;
// The side values of a symbol point: below or above the body, or no point.
constexpr double kPanelLowerSide = 2.8, kPanelUpperSide = 72.8, kPanelNoPoint = -1;

// The layout of the current device, rebuilt for each device; positions run along the
// device from 0 in drawing units.
struct PanelDeviceLayout {
  double symbolStart[modulekit::kApparatusSymbols];
  double symbolWidth[modulekit::kApparatusSymbols];
  double symbolEnd[modulekit::kApparatusSymbols];
  double symbolOffset[modulekit::kApparatusSymbols];
  double pointSide[modulekit::kApparatusSymbols][16];
  double pointCentre[modulekit::kApparatusSymbols][16];
  double pointLeft[modulekit::kApparatusSymbols][16];
  double pointRight[modulekit::kApparatusSymbols][16];
  double terminalSide[modulekit::kApparatusTerminals];
  double terminalX[modulekit::kApparatusTerminals];
};
PanelDeviceLayout& PanelLayout();

// 5 x max(3, k + 1 raised to the next even number): the width of k + 1 terminal records.
int32_t TerminalPairsWidth(int32_t k);
// max(3, the symbol part's columns + the current device's terminal records raised to the
// next even number): terminals stand in pairs, one pair a 10-unit column pair.
int32_t PanelDeviceColumns(int32_t symbolColumns);
// The symbol part of the current device laid out: its width in columns (0 without
// symbol records).
int32_t LayoutSymbolPoints();
// The width of a device of the current layout that does not fit on a page of
// `columnsPerPage` columns widened to the pages it takes, each page but the last counted
// whole.
void SplitPanelDeviceWidth(int32_t* width, int32_t columnsPerPage);
constexpr int kPanelRails = 62;
// The width in columns of every device of the place's placed-apparatus table on a rail
// (0 for the others); a device is split over pages of its own rail's columns
// (`railColumns`, rail 1 first), since its strip's pages are cut by them. The devices
// whose point names are too long with their group's prefix (907) or given twice (908)
// are reported.
void MeasurePanelDevices(const int32_t* railColumns, int32_t* widths);

struct StripCableRowTable;

// The side swap flag of the current device (bit 0 of its record's byte 14269): the first
// terminal of every pair goes below the body and its symbols are mirrored.
bool PanelDeviceSwapped();
// The terminal records [first, end) of the current device in pairs from `first`: the
// first of a pair on the upper side (the lower one when swapped), the second on the
// other; each pair a 10-unit column pair, its x from the pairs' start.
void PanelTerminalSidesSet(int32_t first, int32_t end);

// The page range of the split device on the current page: its symbol records and
// terminal records, the width its symbol part takes and the page's used width.
struct PanelSplitRange {
  int32_t firstSymbol = 0, endSymbol = 0, firstTerminal = 0, endTerminal = 0;
  double symbolWidth = 0, usedWidth = 0;
};
PanelSplitRange& PanelSplit();
// The split device of the strip page loaded (record, point tables and the layout of its
// symbol part as the page before left it); with `compute` its range on this page fixed
// and the shifted layout kept for the next page. Nothing while no split is active.
void PanelSplitPageRange(int32_t compute);

// One side of a point entry that is a cable core: its cable key and where its texts go.
struct PanelCore {
  int32_t number, dataField, cableField, place, rail, letter, core;
};
bool PanelCoreOf(const modulelib::AparatPointEntry& e, int32_t side, PanelCore& core);
// Whether the second side of the entry is on the same cable as its first: it then takes
// the neighbouring row of that cable.
bool PanelSidesOnOneCable(const modulelib::AparatPointEntry& e);

// The cable rows the cores of the panel devices inside the page window need, taken in the
// page's cable row table after the strip terminals'.
void ReservePanelCableBoxes(StripCableRowTable& boxes);
void ReserveSymbolPointCableBoxes(StripCableRowTable& boxes, int32_t first, int32_t end);
void ReserveTerminalCableBoxes(StripCableRowTable& boxes, int32_t first, int32_t end);
// Loads the placed device's record and point tables (chained connections merged) with
// its symbol part laid out; false when its record cannot be read. `symbolColumns` gets
// the symbol part's columns.
bool PanelDeviceLoad(int32_t device, int32_t& symbolColumns);

// The drawing's steps for the current device whose origin (the left edge of its first
// column) is `x`: the header over `columns` columns with the designation and the
// descriptions of its placed entry, the symbols of records [first, end) with their point
// labels and cross-references, the terminal records [first, end) in pairs after a symbol
// part of `symbolColumns`, the cores to their cable rows, the labels with both sides'
// connection texts, and the marks of a split device.
void DrawPanelDeviceHeader(double x, int32_t columns, const modulelib::PlaceAparatEntry& entry, int32_t device);
void DrawPanelDeviceSymbols(double x, int32_t first, int32_t end);
void DrawPanelDeviceTerminals(double x, int32_t symbolColumns, int32_t first, int32_t end);
void DrawSymbolPointCoreWires(StripCableRowTable& boxes, double x, int32_t first, int32_t end);
void DrawTerminalCoreWires(StripCableRowTable& boxes, double x, int32_t first, int32_t end);
void DrawSymbolPointConnections(double x, int32_t first, int32_t end);
void DrawTerminalConnections(double x, int32_t first, int32_t end);
void DrawContinuationArrow(double origin, int32_t angle, int32_t edge, double offset);
void DrawSplitRightBorder(double origin, double used);

// The drawing of the panel devices of the page (after the strip's passes) with the cable
// rows reserved for them.
void DrawPanelDevices(StripCableRowTable& boxes);

}  // namespace fittingplans
