// The cable marking of a box terminal's wire that a terminal move takes away: the cable
// mark the removed wire carried (the raster's removal remembers it) is given back to the
// mark the new wire carries, its cable reference kept only while the cable still runs
// between the same two ends.
#pragma once

#include <cstdint>

#include "cables/core_marks.h"
#include "raster/wires/raster_pieces.h"

// The mark the removal remembered, with its cable's two ends read at that moment.
struct BoxFarEndMarking {
  raster::RemovedCableMark mark;
  bool hasEnds = false;
  circuit::CoreMarkEnds ends;
};

// The mark the raster's removal remembered since it was last cleared (none when
// `mark.set` is 0), with the ends of its cable when it names one.
BoxFarEndMarking BoxRemovedMarkingTake();

// The ends of 1-based cable `cable` of the reference field's cable file (the current
// field's for 0), the file read first when another one is loaded; false when there is
// no such cable.
bool BoxCableEndsRead(int32_t field, int32_t cable, circuit::CoreMarkEnds* ends);

// The recorded marking written into the cell's words: rotation bits, number word, high
// core and field bits of the link word; the reference and its count dropped when the
// cable's ends are no longer the recorded ones (`endsSame` false).
void BoxFarEndMarkingWrite(const raster::RemovedCableMark& mark, int32_t column, int32_t row, bool endsSame);

// A cable mark cell rebuilt from the recording: erased, written (the cable's ends read
// again and compared with the recorded ones in either order), the page marked changed
// and the cell redrawn. A cell that is no cable mark is left as it is.
void BoxFarEndMarkingRebuild(const BoxFarEndMarking& marking, int32_t column, int32_t row);

// The cable marking carried along the connection just laid (the work line, from its far
// end to the terminal cell): the automatic marks where it crosses a place frame, unless
// the wire commit laid them already (`alreadyCarried`). 1 with the cell of the mark the
// marking reached: the one placed along the connection, else the connection's far end
// when that is a cable mark; a terminal or a pin there is never given a marking.
int32_t CableMarksAlongConnection(int32_t terminalColumn, int32_t terminalRow, bool alreadyCarried,
                                  int32_t* markColumn, int32_t* markRow);
