// Small operations the block commands share: the layers pasted elements go to, a
// catalogue device type's symbol and terminal lists loaded into the current device, the
// turn of a placed device symbol kept in its device (the wire links of a raster cell
// are tested, drawn and cut in wires/raster_trace.h).
#pragma once

#include <cstdint>

#include "stores/apparatus.h"

namespace circuit {

// The four layers of the paste's layer pairing, found by the names plan strings
// 236-239 give (0: no layer has the name), once after each request.
struct BlockPasteLayers {
  int32_t alternative1 = 0;  // graphic type 32001
  int32_t alternative2 = 0;
  int32_t wires = 0;         // graphic types 800000-800127
  int32_t type20004 = 0;
  int32_t requested = 1;
};
BlockPasteLayers& PasteLayers();
void FindPasteLayers();
// The number of the layer (4 up to the highest named one) with the 32-character name, 0
// when none or for an empty name.
int32_t FindLayerByName(const char* name);

// The symbol and terminal lists of catalogue type `type` of the manufacturer database
// (the central catalogue for an empty name: nothing done) into the current device,
// its representation following the type's data; 0, or 1 when the database does not
// open (the device keeps its lists).
int32_t LoadCatalogueTypeLists(const char* manufacturer, int32_t type);

// The representation a device takes from a catalogue type's lists (counts, trimmed to
// the list the device keeps): without one of the lists none; for a type that may be
// either (`either`), the device's own choice, else the lists it has.
void CatalogueRepresentationTake(modulekit::ApparatusRecord& record, int16_t& symbols, int16_t& terminals, bool either);

// The device symbol whose origin is the cell takes the value and the cell's turn, with
// the geometry of its frame in that turn, and its device is written back; nothing for
// another cell or a device that cannot be read.
void StoreDeviceSymbolTurn(int32_t column, int32_t row, int32_t value);


}  // namespace circuit
