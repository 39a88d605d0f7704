// The GOOSE elements as database-element groups of the drawing: the publisher, input
// and bus-wire groups written from the GOOSE work state with their items, and the
// element callback that recognises a drawn GOOSE group and reads its items back.
#pragma once

#include <cstdint>
#include <functional>

#include "iec/goose_records.h"

// Builds the publisher group from the current publisher in the current record buffer
// and returns its box size.
void GoosePublisherElementCreate(double size[2], bool modifying, bool markPlaced);
// The same for one input (record by value, its data by address).
void GooseInputElementCreate(modulelib::GooseInputRecord record, modulelib::GooseInputData* data, double size[2], double xInMessage,
                             bool write, bool markPlaced);
// One bus-wire group from a complete record.
void GooseBusWireElementWrite(modulelib::GooseBusWireRecord record, double xRight, double xLeft);
// The two int32 values of the second code field of the group just formed in the
// current buffer.
void GooseGroupCodeSet(int32_t first, int32_t second);

// The element callback of GOOSE groups: 0 not a GOOSE record (or an unreadable item), 1
// a polyline copied into the work polyline, 2 a publisher, 3 an input, 4 a bus wire read
// into the work state.
int GooseElementCallback(int event);

// Places the current paste buffer at (x, y, angle) on the drawing, on the screen and on
// the virtual display, and empties it.
void GooseBufferPlace(double x, double y, double angle);

// Where a drawn GOOSE group stands: its origin, angle and layer.
struct GooseGroupSpot {
  double x = 0, y = 0, angle = 0;
  int32_t layer = 0;
};
// The identified group's spot (its header read again).
GooseGroupSpot GooseIdentifiedGroupSpot();
// The identified group replaced in place by the one `build` writes into the paste
// buffer, with the user's paste scale and write layer left as they were; `afterDelete`
// runs once the old group is gone.
void GooseGroupReplace(const GooseGroupSpot& spot, const std::function<void()>& afterDelete,
                       const std::function<void()>& build);

// The point pick of the GOOSE element commands: the command's button pressed, a pick
// with the module's prompt, then `step`.
int32_t GoosePickCommandStart(int32_t command, int32_t prompt, int32_t (*step)());
// The start of such a step: false when no point was given (the command ends); else the
// point and the GOOSE kind of what lies there (0 nothing of the GOOSE elements).
bool GoosePickedElement(int32_t command, double point[2], int* kind);
// Nothing GOOSE at the point: question 2014 while the settings ask questions (Cancel
// ends the command: false) or a beep.
bool GoosePickNothingGoesOn();
