// The sample project's device catalogue ("Keszulek") and circuit symbol database
// ("Rezevovo"): the device types of a 20/0.4 kV substation with their nominal data,
// connection points, circuit symbols and structure drawings, and the circuit symbol set.
#pragma once

#include <string>

// Writes both into the project folder `all` (a Windows path ending with '\'). Segbase
// must be started. 0 when done.
int SampleCircuitCataloguesWrite(const std::string& all);

// Writes the device catalogue alone, on the given unit. 0 when done.
int SampleDeviceCatalogueWrite(int unit, const char* folder);
