// The installation's central catalogue (root/TarvoWin32/Central): the device catalogue
// of the sample's kinds with their circuit symbols and nominal data, a cable catalogue
// of power, control and signal cables whose constructions carry their cores, and a
// terminal catalogue whose kinds hold the types of two makers with their article
// numbers. A new project takes its catalogue copies from here.
#pragma once

#include <cstdint>

// The catalogues in the order they are written, by their base names.
constexpr const char* kCentralCatalogues[] = {"Keszulek", "Kabelek", "Sorkapoc"};

// Writes the three catalogues into the folder (Windows form, ending in '\'), on the unit
// given, with the element slots of the new project's templates; 0 when all were
// written. A file of the name must not exist. Segbase must be started.
int CentralCatalogueWrite(int unit, const char* folder);

// Each catalogue alone.
int CentralCableCatalogueWrite(int unit, const char* folder);
int CentralTerminalCatalogueWrite(int unit, const char* folder);

// The maker numbers the terminal types carry (the rail naming of the terminal lists).
constexpr uint8_t kMakerWeidmuller = 1, kMakerPhoenixContact = 3;
