// The target of the next jump from the page's raster: the partner of a page connector,
// a bus wire's continuation or a cover-page link, found by the cursor's echo or a pick.
#pragma once

#include <cstdint>

namespace raster {

// The bit of the host's command menu word that offers the jump to the target found:
// the electrical menu then carries its jump entry.
constexpr int32_t kMenuJumpEntry = 0x40000;

// Where the next connector or cross-reference jump leads; field and page -1 when
// nowhere.
struct ConnectionJumpTarget {
  int field = -1;
  int page = -1;
  double x = 0;
  double y = 0;
  double viewX = 0;   // the cursor point when the target was found, to come back to
  double viewY = 0;
  int command = 0;    // the command restarted after the jump; 0 places the cursor
  // A target found at a cover-page link, and the point where the link lies.
  int coverLink = 0;
  double linkX = 0;
  double linkY = 0;
  // The cell the last jump went to: the floating-menu commands use it for the clicked
  // cell while the flag is set.
  int lastJump = 0;
  int lastColumn = 0;
  int lastRow = 0;
};
ConnectionJumpTarget& CurrentJumpTarget();

}  // namespace raster
