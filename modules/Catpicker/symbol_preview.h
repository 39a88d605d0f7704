// The drawing memory of the picker's previews: a record buffer of its own that stands
// as the graphic base's drawing and paste buffer while a device type selection runs,
// with the base state it disturbs kept aside and put back.
#pragma once

#include <cstdint>

#include "win32.h"

namespace catpicker {

constexpr int32_t kPreviewMemoryBytes = 128000;

// Takes the memory: 1, or 0 after the system's message when it cannot be had.
int32_t PreviewMemoryCreate();
// Gives it back and restores what the creation changed; nothing without a memory.
void PreviewMemoryFree();
bool PreviewMemoryLive();
// Empties the preview's buffer and reads the structure drawing of a device type into
// it: the bytes read, 0 without a drawing or without the memory.
int32_t StructureDrawingLoad(int32_t unit, int32_t type);
// Paints the preview's buffer into a dialog control over the structure drawing's
// window (x 35 to 90, y 2 to 32 drawing units); nothing without the memory.
void StructurePreviewPaint(HWND dialog, int32_t controlId);

}  // namespace catpicker
