// The jump target of the raster.
#include "raster/wires/jump_target.h"

ConnectionJumpTarget& CurrentJumpTarget() {
  static ConnectionJumpTarget target;
  return target;
}
