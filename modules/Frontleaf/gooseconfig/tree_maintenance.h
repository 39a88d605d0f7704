// The create, modify and delete commands of the IEC 61850 device tree that the
// maintenance box and the input box offer, the two data set assignments and the two
// IED library commands: each keeps the database row, the row of the device tables and
// the tree item in step.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kDeviceTree = 8001;

// Runs the command on the box (its tree is control 8001); false when the command is not
// one of the tree's.
bool GooseTreeCommand(HWND box, int32_t command);
