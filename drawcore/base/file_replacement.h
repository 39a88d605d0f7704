// Files of the base saved beside their place: a sibling file of the writer's own is
// written and renamed over the target only once it is complete. The lowest layer holds
// it, so that the drawing saves and the base's state files share it.
#pragma once

#include <cstddef>

#include "win32.h"

namespace drawbase {

// The sibling opened for writing ("<path>.<pid>.<n>.tmp", those of ended writers removed
// first); INVALID_HANDLE_VALUE when the target is a folder or read-only, or none can be
// made.
HANDLE ReplacementCreate(const char* path, char* sibling, size_t siblingSize);
// Flushes and closes the sibling and puts it in the target's place: false (the sibling
// removed, the target as it was) when any of it failed.
bool ReplacementCommit(HANDLE file, const char* sibling, const char* path);
void ReplacementAbandon(HANDLE file, const char* sibling);

}  // namespace drawbase
