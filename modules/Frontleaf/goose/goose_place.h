// Placing a GOOSE message on the cover page: the publisher, one input per subscribing
// logical device the input row distance below it, the bus wires and the lines, as one undo step, with the
// new Input objects and every position stored in one transaction. The same building
// without the database gives the preview and the extents; the fit check says whether
// the message fits the page at the insertion point.
#pragma once

#include <cstdint>

#include "win32.h"

// Places the message of the work state at (x, y, angle) on `layer`. modifying: a placed
// message is drawn again after a change; its publisher and stored positions stay.
void GooseMessagePlace(HWND owner, int16_t layer, double x, double y, double angle, int32_t controlBlockId,
                       bool modifying);
// Builds the message into the paste buffer for the preview and the extents; size is the
// publisher's.
void GooseMessagePreviewBuild(double size[2], bool write, bool modifying);
// The input records of the subscriptions chosen, one per subscribing logical device.
void InputRecordsBuild(bool modifying);
// All inputs side by side the input row distance below the publisher with their lines; size = the width of
// the row and -30.
void InputGraphicsBuildAll(double size[2], bool modifying, bool write);
// Empties the work lists of a placing.
void GooseWorkListsClear();
// Resets the layout values of a message.
void GooseLayoutReset();

// 0 no control block, 1 fits, 2 larger than the page, 3 wider than the page less the
// side margins, 4 too close to a side, 5 leaves the page at the point, 6 descriptions
// cross the other row.
int GooseMessageFitCheck(bool skipTextCheck);
