// The change marks the drawing of a plan-nature fitting plan asks for: each takes an
// element's key and its rectangle on the page (drawing units) and draws a mark when the
// comparison marked the element new or changed; nothing happens while the plan-nature
// mode is off or no place is being drawn.
#pragma once

#include <cstdint>

#include "fittingplans/fitting_place_data.h"

namespace fittingplans {

// A closed rectangle in the mode's outline (when its mark flags ask for one), a
// background fill and the mode's fill, all on layer 3.
void DrawChangeMark(double x, double y, double w, double h);

void SelectDevice(int32_t apparatus);
void MarkNewDeviceFrame(double x, double y, double w, double h);
// The part that holds row `row` of a point table: `mainCounts` the main part's counts of
// the two tables, `subCounts` the sub-parts' counts of this table, `subPresent` the
// sub-parts' counts that say which sub-parts exist.
void MarkChangedPartBySecondTable(int32_t& last, int32_t endRow, int32_t row, double x, double y, double h,
                                  double rowSize, const int16_t* mainCounts, const int16_t* subCounts,
                                  const int16_t* subPresent);
// With `draw` the mark reaches over the rows' laid-out room in the symbol section (from
// `row` to the part's end), not over `rowSize` per row.
void MarkChangedPartByFirstTable(int32_t& last, int32_t endRow, int32_t row, double x, double y, double h,
                                 double rowSize, const int16_t* mainCounts, const int16_t* subCounts,
                                 const int16_t* subPresent, int32_t draw);
void MarkChangedDevicePoint(int32_t point, int32_t index, int32_t side, double x, double y, double w);
void MarkChangedDevicePointAlt(int32_t point, int32_t index, int32_t side, double x, double y, double w, double h);
// The item of the point's side `side` (a text connection about to be drawn on the other
// side): when it still stands in its own place the two items change their side keys, so
// that the marks follow the connection; null when the point is not held.
ConnectionItem* FindDevicePointItem(int32_t point, int32_t index, int32_t side);
void SelectStrip(int32_t rail);
void MarkNewStripFrame(double x, double y, double w, double h);
void SelectTerminal(int32_t pointIndex, int32_t level, double x, double y, double w, double h);
void SelectTerminalLevelItem(int32_t pointIndex, int32_t level, int32_t side, double x, double y);
void MarkChangedTerminalSide(int32_t side, double x, double y, double rowHeight);
void MarkTerminalBridge(int32_t pointIndex, int32_t changeBit, double x, double y);
void SelectCable(int32_t field, int32_t cableField, int32_t number, double x, double y, double w, double h);
void MarkChangedCore(int32_t core, double x, double y, double w, double h);
void MarkChangedCableInList(int32_t field, int32_t cableField, int32_t number, double x, double y);
void MarkChangedCableRow(int32_t field, int32_t cableField, int32_t number, double x, double y);
void MarkChangedBusWire(int32_t number, double x, double y, double w, double h);
void MarkChangedBusLink(int32_t busWire, int32_t item, double x, double y, double w, double h);
void SelectJunction(int32_t potential, double x, double y, double w, double h);
void SelectJunctionJumper(int32_t index, double x, double y, double w, double h);
void MarkChangedJumperLink(double x, double y, double w, double h);
void MarkChangedJumperTo(double x, double y, double w, double h);

}  // namespace fittingplans
