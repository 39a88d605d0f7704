// Graphics of placed device parts.
#include "stores/apparatus_graphics.h"

#include "frame/module_log.h"

// Stand-ins until the device graphics are built: the page keeps what it shows until its
// next full redraw, and the system log says which part was not drawn.
void ApparatusSymbolDraw(int) {
  ModuleSystemLog("Device symbol drawing not available", "the symbol shows after the next redraw");
}

void ApparatusSymbolGraphicsStore(int) {
  ModuleSystemLog("Device box graphics not available", "the box entry keeps its stored graphics");
}
