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
// removed, the target as it was, GetLastError the failed step's) when any of it failed.
bool ReplacementCommit(HANDLE file, const char* sibling, const char* path);
// Closes and removes the sibling, keeping GetLastError as the failed write left it.
void ReplacementAbandon(HANDLE file, const char* sibling);

// The designer's word on a file that could not be made (box 25) or written (box 186, with
// why): the file is named by its place on this computer, where the designer's file
// manager finds it, not by the drive's Windows path.
void ReplacementOpenFailedTell(const char* path);
void ReplacementWriteFailedTell(const char* path, DWORD error);

}  // namespace drawbase
