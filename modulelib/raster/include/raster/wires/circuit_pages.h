// The circuit pages of the module: the page store that writes a page's logical raster
// with its drawing, and the selection of the module's plan kind at the start.
#pragma once

#include <cstdint>

namespace raster {

// The project services' page save while the module runs: the logical raster of a
// circuit page when it changed (or was read as another page), then the drawing. 1 when
// either was written; nothing is written into a field that may not be written.
int32_t CircuitPageSave(int32_t page);
// A page's file removed by a page move takes its logical raster with it.
void CircuitPageRemoved(int page);
// Puts both into the project services and the page moves, or takes them out.
void CircuitPageServicesInstall(bool install);
// Makes the circuit diagram pages current, at the page the field state keeps for them.
void CircuitPagesSelect();

}  // namespace raster
