// The layout symbols that the installation ships in its data folder: front views of the
// sample's devices in the layout symbol database ("Duvezido") and a medium-voltage
// cabinet with its front and side views in the cabinet symbol database ("Szekreny"),
// each with its drawing, its drawing record (extent, sizes, name place, outline and
// protection rating) and its name.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/place_symbol_record.h"

// The layout symbol numbers: the sample's devices' front views.
enum LayoutSymbolNumber : int16_t {
  kLayoutBreaker = 1,       // circuit breaker 630 A
  kLayoutDisconnector = 2,  // disconnector 630 A
  kLayoutRelay = 3,         // protection relay
  kLayoutMeter = 4,         // panel meter 96 x 96
  kLayoutSymbolCount = 4
};
// The cabinet symbol number: the 20 kV cubicle.
constexpr int16_t kCabinetCubicle = 1;

// A layout picture drawn for a catalogue type itself: its drawing and drawing record, as
// the device catalogue keeps them with the type.
struct TypeLayoutPicture {
  modulekit::PlaceSymbolRecord record;
  std::vector<uint8_t> drawing;
};
// The 24 kV current transformer's front view (the cast resin body with its primary
// terminals, rating plate and secondary terminal box), 150 x 280 mm at 1:10.
TypeLayoutPicture CurrentTransformerLayoutPicture();

// Writes the symbols into folder + "Duvezido.Msf" and folder + "Szekreny.Msf" (folder a
// Windows path ending with '\'), which must exist as their empty templates, on the given
// Segbase unit. 0 when done.
int LayoutSymbolsWrite(int unit, const char* folder);
