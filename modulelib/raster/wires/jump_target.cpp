// The jump target of the raster.
#include "wires/jump_target.h"

ConnectionJumpTarget& CurrentJumpTarget() {
  static ConnectionJumpTarget target;
  return target;
}
