// What the other features of the shell ask of the page tool: the host record's callback
// (1 create, 2 place under the rectangle, 3 repaint, 4 hide the tip), its end at the
// save, its redraw.
#pragma once

#include <cstdint>

namespace volmark {

void PageToolCallback(int32_t code, void* data);
void PageToolDestroy();
void PageToolWindowRedraw();

}  // namespace volmark
