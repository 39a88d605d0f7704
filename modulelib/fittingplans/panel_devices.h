// The panel devices of a terminal strip page measured before the strip's columns are
// placed: the layout of a device's symbol part along the rail, the width in columns of
// its symbols and its terminal pairs, and the extra width of a device split over pages.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"

constexpr int kPanelWidthEntries = 2048;
// The side values of a symbol point: below or above the body, or no point.
constexpr double kPanelLowerSide = 2.8, kPanelUpperSide = 72.8, kPanelNoPoint = -1;

// The layout of the current device, rebuilt for each device; positions run along the
// device from 0 in drawing units.
struct PanelDeviceLayout {
  double symbolStart[kApparatusSymbols];
  double symbolWidth[kApparatusSymbols];
  double symbolEnd[kApparatusSymbols];
  double symbolOffset[kApparatusSymbols];
  double pointSide[kApparatusSymbols][16];
  double pointCentre[kApparatusSymbols][16];
  double pointLeft[kApparatusSymbols][16];
  double pointRight[kApparatusSymbols][16];
  double terminalSide[kApparatusTerminals];
  double terminalX[kApparatusTerminals];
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
