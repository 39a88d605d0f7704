// The module's answer to the host's application callback while it runs: the element
// requests of the tool windows first; then kind 12 (a right click before the floating
// menu opens) jumps to a known link target and kind 101 (the mouse over the drawing in
// the raster mode) finds the target under the cursor; other kinds go to the callback
// that was installed before.
#pragma once

void CircuitApplicationHookInstall(bool install);
