// The two IED library commands of the device tree: the IED of the current physical
// device saved as a library, and replaced from a library.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kIedSaveCommand = 2073, kIedReplaceCommand = 2074;

// Command 2073: the device's functions and the device itself as a library file.
void IedLibrarySaveCommand(HWND box);
// Command 2074: a library chosen, applied to the device's apparatus, the device's old
// objects forgotten in the tables and its objects loaded again into tables and tree.
void IedLibraryReplaceCommand(HWND box, HWND tree);
// Every object of the physical device marked deleted in the tables, its logical devices'
// tree items removed (their children go with them).
void DeviceObjectsForget(int32_t deviceIndex, HWND tree);
