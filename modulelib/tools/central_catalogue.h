// The installation's central catalogue (root/TarvoWin32/Central): the device catalogue
// of the sample's kinds with their circuit symbols and nominal data, a cable catalogue
// of power, control and signal cables whose constructions carry their cores, and a
// terminal catalogue whose kinds hold the types of two makers with their article
// numbers. Every item carries its cost record with its list price in forints (a cable's a
// metre), as the materials lists and cost estimates read it. A new project takes its
// catalogue copies from here.
#pragma once

#include <cstdint>

// The catalogues in the order they are written, by their base names.
constexpr const char* kCentralCatalogues[] = {"Keszulek", "Kabelek", "Sorkapoc"};

// Writes the three catalogues into the folder (Windows form, ending in '\'), on the unit
// given, with the element slots of the new project's templates; 0 when all were
// written. A file of the name must not exist. Segbase must be started.
int CentralCatalogueWrite(int unit, const char* folder);

// The installation's data folder (root/TarvoWin32/Data), where the materials lists, the
// terminal lists and the layout module look for the central catalogues: the device,
// cable and terminal catalogues as above, the material catalogue with the cable glands,
// and the other templates of a new project empty. 0 when all were written; a file of the name must not exist.
int DataFolderCataloguesWrite(int unit, const char* folder);

// Each catalogue alone. The gland catalogue ("Anyagok"): one main group of cable glands,
// plastic and brass glands as its groups, each gland with its clamping range, its
// cut-out (hole) diameter, its outer diameter and IP68 in its properties.
int GlandCatalogueWrite(int unit, const char* folder);
int CentralCableCatalogueWrite(int unit, const char* folder);
int CentralTerminalCatalogueWrite(int unit, const char* folder);

// A terminal of the central terminal catalogue as a field's terminal types name it: its
// type (level-2 element) with its name, and one article of the type (level-3 element, 0
// its first) with its article and material numbers.
struct CentralTerminalItem {
  int32_t type = 0;
  int32_t code = 0;
  const char* typeName = "";
  const char* article = "";
  const char* material = "";
};
// False when the catalogue has no type of the name or no such article.
bool CentralTerminalItemOf(const char* typeName, int article, CentralTerminalItem& item);

// The maker numbers the terminal types carry (the rail naming of the terminal lists).
constexpr uint8_t kMakerWeidmuller = 1, kMakerPhoenixContact = 3;
