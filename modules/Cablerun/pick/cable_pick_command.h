// The pick command of the cable network (13861) and the element-pick hook of the graphic
// base's delete and move commands: a channel picked at a joint has the joint moved, a
// comb picked on its arm has its anchor moved along the channels or its arm end moved,
// a place picked on its handle has the handle moved; each finished edit is one undo step
// and the command that handed the element over starts again.
#pragma once

#include <cstdint>

void CablePickCommand();
int32_t CablePickStep();
// The graphic base's attribute commands ask it about the picked record: 1 the module
// handled the pick and the base re-arms its command, 2 the module runs a command of
// its own now, 0 the base goes on as usual.
int32_t CablePickHook(int32_t command, int32_t recordType);
// 0 when the record is none of the module's groups, 1 when an action started.
int32_t CableGroupPick(int32_t recordType, const double point[2]);

// The joint of the channels at `point` (their starts and ends within half their width)
// moved to the next point entered.
void ChannelJointMoveStart(const double point[2]);
void ChannelJointRubber(int32_t flags);
int32_t ChannelJointMoveStep();
// The selected channels of a joint move drawn in the highlight colour (1) or normally (0).
void ChannelSetHighlight(int32_t flag);
// The picked group drawn in the highlight colour (1) or normally (0).
void PickedGroupHighlight(int32_t flag);

// The comb moves: its anchor along the channels, or its arm end.
void CombArmPick(const double point[2], int32_t address);
void CombAnchorRubber(int32_t flags);
int32_t CombAnchorMoveStep();
int32_t CombArmEndMoveStep();
// The place's handle moved.
void PlaceHandleRubber(int32_t flags);
int32_t PlaceHandleMoveStep();
