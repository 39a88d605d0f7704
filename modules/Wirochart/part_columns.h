// The symbol parts of a device type side by side in the header of the device part chart:
// how wide each part is, where its terminal columns lie, the symbols drawn into the
// header band, and the device's graphics kept for the page its chart stands on.
#pragma once

#include <cstdint>

namespace modulelib {
struct NominalTextBlock;
}  // namespace modulelib

constexpr int kChartParts = 248;
constexpr int kPartTerminals = 16;

// Per symbol part of the current device: the chart x of its terminal columns (relative
// to the parts area), where its symbol's origin goes and the centre of its reference
// column.
struct PartColumns {
  int16_t terminalX[kPartTerminals] = {};
  double placement = 0;
  double centre = 0;
};
struct PartChartWork {
  int partCount = 0;
  int columnCount = 0;
  PartColumns parts[kChartParts];
};
PartChartWork& PartChart();

// The frames of the current device's symbol parts loaded from the symbol database and
// their spans fitted to the drawn symbols (SymbolSize of the project's chart settings).
void LoadSymbolPartExtents();
// The x extent of part `part` (from 0) drawn with its designation and point labels.
void MeasureSymbolExtent(double& left, double& right, int part);
// Lays out parts first..last (from 1): their width in 5-unit columns.
int MeasureSymbolParts(int first, int last);
// The point labels of every part, then all parts laid out: the column count, at least 2.
int PreparePartColumns();
// The symbols of parts first..last drawn into the header band from x.
void DrawPartSymbols(int first, int last, double x, double bandBottom);
// Keeps the current page in the device's record and refreshes its stored graphics, for
// the first section of a row only (symbol rows at start 1, box rows at start 0).
void StoreDeviceSymbolGraphics(int apparatus, int start, int boxMode);
// The type texts beside a device's symbol as every module draws them, but with the
// type's catalogue field names read from the apparatus catalogue that the chart
// generation keeps open (unit 2) when the device names no manufacturer's database.
void ApparatusTypeTextsDraw(const modulelib::NominalTextBlock& block, double x1, double y1, double x2, double y2,
                            int rotation);
