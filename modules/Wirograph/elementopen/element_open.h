// The element open command of the circuit diagram (13030, also 10101): the cursor shows
// whether the cell under it opens, leads somewhere (an arrow the way the connection
// leaves) or holds nothing; a click opens the editor of what lies there, the finish or
// step-back key jumps to the connector's target. The follow command (16007) only jumps.
// The cursors are "OkCursor", "BadCursor" and the four arrows.
#pragma once

#include <cstdint>

#include "raster/connections/link_jump.h"

// The cursor and target of the cell under the point as the element open command shows
// them; `drawnWire` says whether a drawn wire lies at the point (asked only when the
// raster holds nothing there).
raster::RasterLinkTarget ElementOpenTargetAt(int32_t column, int32_t row, bool (*drawnWire)());

void ElementOpenStart();
// The element modify pick the module's dispatcher starts for 13030 and 10101.
void StartElementModifyPick();
void LinkFollowStart();
void ElementOpenCursor(int32_t flags);
// Goes to the jump target; a beep without one. The command named by the target's command
// id starts again; a jump asked by a tool window (command 0) puts the mouse cursor on the
// target cell instead.
void JumpToConnectionTarget();
