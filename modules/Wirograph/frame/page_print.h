// The print of the circuit pages through the page print library, loaded by path for
// each print and freed after it.
#pragma once

#include <cstdint>

// Hands the library the shared records with the module's page, field and raster data;
// `mode` is passed on as it is (1 prints, command 1010; 0 exports the page as DXF,
// command 13801).
// A missing library or entry is told to the user.
void CallPagePrint(int32_t mode);
