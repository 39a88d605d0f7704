// The cable lists module's check of the project's default cable type against the cable
// catalogue of the project itself ("Kabelek" in the project's ".All" folder), run before a
// cable record takes the default cable: a catalogue older than the one the type was chosen
// from, or a manufacturer's catalogue that does not open, goes to the error list; the
// stored cores follow the construction.
#pragma once

#include <cstdint>

// With 0 a check that did not complete is repeated; with 1 a check once begun is not.
void CableCatalogueVersionCheck(int32_t force);
