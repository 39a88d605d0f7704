// The enclosed-device command of the BELIX single-line pages: a rectangle drawn around
// the devices of one field becomes a new enclosed device with them as its members; an
// enclosed device picked for modification is edited, moved, resized or removed.
#pragma once

#include <cstdint>

// The menu command (14659) and its restart after a placed enclosed device.
void EnclosedDevicePlace();
int32_t EnclosedDeviceSecondPoint();
void EnclosedDeviceRubber(int32_t flags);
// 1 a new one from the rectangle, 0 the identified group: non-zero when confirmed.
int32_t EnclosedDeviceEdit(int32_t isNew);
// The identified frame group on the layer: the dialog's result.
int32_t EnclosedDeviceModify(int32_t layer);
// The current device record's frame into the editing state.
void EnclosedFrameStateLoad();
// The current record of an enclosed device into the editing state: its frame where it
// lies, its plan sign, designation, name, state, type and place.
void EnclosedEditFromRecord();

constexpr int32_t kEnclosedFirstCornerPrompt = 2311, kEnclosedSecondCornerPrompt = 2312;
