// The dialog angle of the block and paste dialogs (degrees; the block rotation negated),
// which the angle buttons mark.
#pragma once

#include <cstdint>

namespace drawcmd {
double& BlockDialogAngle();
// The angle button marked for an angle: 0..3 for exactly 0, 90, 180 or 270, else -1.
int32_t AngleButtonMarked(double angle);
}  // namespace drawcmd
