// Cable marks on the wires of a circuit page: the special cell (part code 252) where a
// wire leaves one mounting place for another, set on the first place frame cell that a
// newly committed wire crosses, found along a wire and removed again.
#pragma once

#include <cstdint>

// The last mark placed along a wire, for the cable functions: its cell and the mounting
// place and place part of the wire's two ends.
struct LastCableMark {
  int32_t placed = 0;
  int32_t column = 0, row = 0;
  int32_t place[2] = {}, part[2] = {};
};
LastCableMark& LastAutomaticCableMark();

// Makes the cell a cable mark of the reference field of its mounting place.
void CableMarkSet(int32_t column, int32_t row);
// Frees a cable mark's cell without asking.
void CableMarkRemove(int32_t column, int32_t row);
// 2 with the cell of the last cable mark met walking the wire from the cell in the
// direction, -1 when there is none.
int32_t FindCableMarkAlongWire(int32_t column, int32_t row, int32_t direction, int32_t* markColumn,
                               int32_t* markRow);
// A mark at the cell of a place frame that a wire crosses in the direction, when the
// wire's two ends lie in different mounting places and the wire has none yet.
void CableMarkAtCrossing(int32_t column, int32_t row, int32_t direction);
// The marks along the pieces of the work polyline, after they were laid.
void CableMarksAlongPolyline();

// The hand commands: 10105 places a mark on the picked wire (or removes the one it
// has), 10119 deletes the mark at the picked cell; both go on with 10105.
void CableMarkPlaceStart();
int32_t CableMarkPlacePick(void);
void CableMarkDeleteStart();
int32_t CableMarkDeletePick(void);
// Removes the wire's mark when it has one, else sets one where the wire leaves its
// mounting place (or at the cell, inside one place when the settings allow it).
void CableMarkToggle(int32_t column, int32_t row);
// Frees a cable mark's cell after question 365.
void CableMarkDelete(int32_t column, int32_t row);
// "CableSignWithinPlace" of "LogicalWireCable", read once.
int32_t CableSignWithinPlace();

// What a wire end is as an optical connector: 0 none, 1 an optical connector (a logical
// terminal of an optical type, a device or box pin with an optical connector code), 3 a
// pin whose connection point has its flag byte set as well.
int32_t WireEndOpticalKind(int32_t column, int32_t row);
// Sets the mark at the mark cell when both wire ends are optical connectors: 1 set, 0 not.
int32_t BothWireEndsOptical(int32_t markColumn, int32_t markRow, int32_t column1, int32_t row1, int32_t column2,
                            int32_t row2);
// A pin of a device part whose device may be cabled (apparatus byte 37 positive).
bool IsDeviceConnectionEnd(int32_t column, int32_t row);
// The terminal type a mark's free wire side gets: the field's first normal terminal type
// by its order, else the first in the list, at least type 2.
int32_t CableMarkTerminalType();
// A logical terminal of the type at a free cell beside a mark; a two-cell type takes
// the neighbour in the direction as its second cell when it can.
void CableMarkSideTerminal(int32_t direction, int32_t typeCode, int32_t strip, int32_t options, int32_t column,
                           int32_t row);
