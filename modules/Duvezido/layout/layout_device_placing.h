// The placement of a device's layout symbol on the current layout page: the symbol
// loaded into the paste buffer as one group, the rubber band, the symbol position
// dialog and the placement recorded in the device's entry of the layout table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pointfiles/point_records.h"
#include "stores/place_symbol_record.h"
#include "win32.h"

// The OK and double-click action of the layout list window, for the selected row: 1 when
// the placement command was started, 0 when nothing was started.
int PlaceDeviceSymbol();
// The step after the placement point.
int32_t DevicePlaceStep();

// A symbol's drawing segment read into the paste buffer (the shell's layer sort cleared
// first), each of its records taken only while whole; false when nothing was read.
bool SymbolDrawingToPaste(int32_t unit, int32_t level, int32_t element, int32_t segment);

// The shared parts of the layout placements (devices and cabinet views):
// the list window hidden while option A is on (true when it was), and shown again when
// it was hidden, the shared symbol placement's state given back to the symbol tools;
bool LayoutWindowHide();
// The drawing record of a symbol picked in the catalogue (read by the pick) into the
// placement state; none when the pick could not read it.
void LayoutPickedRecordTake();
// The placement state cleared for the next group, its name text in the place symbols'
// text attribute of the module's database settings.
void LayoutPlacementBegin();
void LayoutWindowBack(bool& hidden);
// the placement command set up with its prompt and step, the paste rubber band and the
// transform with the placement angle;
void LayoutPlaceCommandSetUp(int32_t prompt, int32_t (*step)());
// the rubber band's start at the removed instance when it lay on this page (`onPage`),
// else below the middle of the window's OK button;
void LayoutRubberStart(int onPage, HWND window);
// a step's point and the symbol position dialog beside it (another symbol not offered
// while `symbolFixed`): ended (no point, or the dialog cancelled), set up again for
// another point, or to be placed.
enum LayoutStepChoice { kLayoutStepEnded = 0, kLayoutStepRestarted = 1, kLayoutStepPlace = 2 };
int LayoutPlaceStepBegin(int32_t prompt, int32_t (*step)(), bool symbolFixed);
// The layout symbol of a device entry read from its database as the placement reads it:
// its drawing into the paste buffer, its name (from the layout symbol databases) and its
// drawing record; false when the database or the drawing cannot be read. A caller that
// holds the data folder's layout symbols open (unit 6) names it in `heldLayoutUnit`.
bool DeviceSymbolLoad(const modulelib::PlaceAparatEntry& e, char* name, size_t size, modulekit::PlaceSymbolRecord* record,
                      int32_t heldLayoutUnit = -1);
// The drawing record of the entry's layout symbol and its name (layout symbol databases
// only), read from where the placement reads them; false when the record cannot be read.
bool DeviceSymbolRecordRead(const modulelib::PlaceAparatEntry& e, modulekit::PlaceSymbolRecord* record, char* name, size_t size);
// Whether the entry's symbol drawing can be read, without touching the paste buffer.
bool DeviceSymbolReadable(const modulelib::PlaceAparatEntry& e, int32_t heldLayoutUnit = -1);
