// Neighbours of the rubber bands built in other units: the screen refreshes and the
// placement angle.
#pragma once

#include <cstdint>
#include "designation.h"

#include "paste_buffer.h"
#include "rubber_tool.h"
#include "tarvo_export.h"
