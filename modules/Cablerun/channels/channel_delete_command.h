// The delete command of the cable network (13862): the element at each entered point
// deleted as one undo step; a channel so that the channels joined to it are repaired
// (a joint partner refitted to the channels left at that end, a lone neighbour's end
// left free, a branch entry on the channel it ended on removed, the channels that
// branched off it given free ends). The command starts again until the input ends.
#pragma once

#include <cstdint>

void CableDeleteCommand();
int32_t CableDeleteStep();
// The identified channel group deleted and its neighbours repaired, one undo step; the
// delete command starts again when it is the one running.
void ChannelDelete();
// The channel group at `address` deleted and its neighbours repaired, with its own undo
// step or within the caller's: 1 done, 0 no readable channel there (a beep).
int32_t ChannelDeleteRepaired(int32_t address, bool undoStep);
// The module command that a finished edit of the cable network restarts: 13862, 13861
// or the graphic base's command that handed the element over.
int32_t& CableRunningCommand();
