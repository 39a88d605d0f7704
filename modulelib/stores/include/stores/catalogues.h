// Catalogue databases (".Msf" Segbase units): opening with the identification check
// and the format mark it sets, creating a new catalogue file, and the material code
// index of the material catalogue.
#pragma once

#include <cstdint>
#include <string>

namespace modulekit {

// Kinds of catalogue.
enum CatalogueKind {
  kCatalogueCircuitSymbols = 2,     // "Rezevovo", unit 4
  kCatalogueSingleLineSymbols = 3,  // "Monoline", unit 5
  kCataloguePlaceSymbols = 5,       // "Szekreny" or "Duvezido"
  kCatalogueApparatus = 6,          // "Keszulek", unit 2
  kCatalogueCables = 7,             // "Kabelek", unit 8
  kCatalogueSwitchingPoints = 8,
  kCatalogueMaterials = 9,          // "Anyagok", unit 10
};

struct CatalogueState {
  int formatMark = 0;        // set by every open
  int requestKind = 0;       // the kind MsfDataBaseCreate makes
  int dataLocationMode = 2;  // 3: no material is looked up
  char dataDirectory[256] = "TarvoWin32\\Data\\";
};
CatalogueState& Catalogues();

// The catalogue folder as a full path: a folder that names no drive lies on the
// installation's drive.
std::string CatalogueFolderOnDrive();

// The format mark an identification text gives for a kind and its expected text; -1
// when the text is not accepted.
int CatalogueFormatMark(int kind, const char* expected, const char* found);

// Opens folder + base + ".Msf" in the unit and checks the identification: the open
// result, the negative Segbase result, or -1 after message 70 for a text not accepted.
int MsfDataBaseOpen(int unit, const char* folder, int kind, const char* base,
                    const char* expected, int writable);
int MsfDataBaseCreate(int unit, const char* folder, const char* base, const int16_t* levels,
                      const char* identification);
void DataBaseUnitCloseQuiet(int unit);

// The material code index: up to 8192 entries of {element of level 3, 15-byte code}.
constexpr int kMaterialIndexMaximum = 8192;
#pragma pack(push, 1)
struct [[gnu::packed]] MaterialIndexEntry {
  int16_t element;
  char code[15];
};
#pragma pack(pop)
static_assert(sizeof(MaterialIndexEntry) == 17);

int MaterialIndexLoad(int unit, const char* folder, int open);
void MaterialIndexBuild(int unit);
void MaterialIndexFree();
int MaterialIndexCount();
int MaterialIndexFind(const char* code, int* element);
int MaterialIdResolve(const char* code, int* element);

}  // namespace modulekit
