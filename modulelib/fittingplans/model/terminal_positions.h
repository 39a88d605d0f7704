// Which positions of a strip's connection-point table hold a terminal. The state byte
// marks an empty position with 255 and a terminal with any other value (a table written
// by an older analysis leaves 0 in it), and an empty position that the analysis gave a
// potential still stands on the strip as a terminal.
#pragma once

#include <cstdint>

#include "pointfiles/point_records.h"

namespace fittingplans {

inline bool TerminalHeldOnLevel(const modulelib::ConnectionPointEntry& e, int level) {
  return static_cast<uint8_t>(e.inUse) != 255 || e.sub[level].potential >= 0;
}

inline bool TerminalHeld(const modulelib::ConnectionPointEntry& e) { return TerminalHeldOnLevel(e, 0); }

}  // namespace fittingplans
