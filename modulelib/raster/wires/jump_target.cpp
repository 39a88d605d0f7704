// The jump target of the raster.
#include "raster/wires/jump_target.h"

namespace raster {

ConnectionJumpTarget& CurrentJumpTarget() {
  static ConnectionJumpTarget target;
  return target;
}

}  // namespace raster
