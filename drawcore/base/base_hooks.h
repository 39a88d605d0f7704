// What the bottom layer asks of the layers above it: functions they install when the
// library loads, so that the bottom layer never calls up.
#pragma once

#include <cstdint>

namespace drawshell {

// Whether the undo buffer holds a command to undo (kind 1) or to redo (kind 2); the
// database installs it. Until then nothing can be undone.
using UndoQuery = int32_t (*)(int32_t kind);
UndoQuery& UndoQueryHook();

// The text blocks' own part of the user state (mode 0 read, 1 write); the text services
// install it. Until then the text block keeps its defaults.
using TextBlockStateSync = void (*)(int32_t mode);
TextBlockStateSync& TextBlockStateHook();

}  // namespace drawshell
