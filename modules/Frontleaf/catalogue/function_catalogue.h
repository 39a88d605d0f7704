// The installation's function type catalogue "ANSIFunctions.Msf": the XML file, its image
// in memory, the selection result the element dialogs hand to the selection box, and the
// sort of a function table. Callable without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "win32.h"

constexpr int32_t kCatalogueGrowth = 6;

// The catalogue image: count, capacity and the entries (code, ANSI text, description and
// logical-node class used); `entries` holds `capacity` of them.
struct FunctionCatalogueImage {
  int32_t count = 0;
  int32_t capacity = 0;
  std::vector<logicalnodes::FunctionTypeEntry> entries;
};
FunctionCatalogueImage& FunctionCatalogue();
// 1 while the catalogue file may be written; the editing commands beep while it is 0.
int32_t& FunctionCatalogueWritable();

// The types chosen in the selection box: count, capacity (not read), the entries.
struct FunctionChoice {
  int32_t count = 0;
  int32_t capacity = logicalnodes::kFunctionListLimit;
  logicalnodes::FunctionTypeEntry entries[logicalnodes::kFunctionListLimit];
};
static_assert(sizeof(FunctionChoice) == 8 + logicalnodes::kFunctionListLimit * 210);
// -1: several types are chosen and added; >= 0: one type replaces the entry of that row.
int32_t& FunctionSelectionMode();
// The caller's result block, set before the selection box opens.
FunctionChoice*& FunctionSelectionResult();

// The file's path: the central data folder of the system paths (or the utility's centre
// folder for a utility project that sets one) and "ANSIFunctions.Msf".
std::string FunctionCataloguePath();
// 0: the image holds the catalogue (maybe empty); 1: the file could not be opened or no
// memory. Errors are shown in boxes owned by `owner`. The file stays open until
// `FunctionCatalogueClose`.
int FunctionCatalogueRead(HWND owner);
// The image written over the file, only while the writable flag is set.
void FunctionCatalogueWrite();
void FunctionCatalogueClose();
// The image grown by 6 entries whenever count + 2 reaches its capacity.
void FunctionCatalogueGrow(FunctionCatalogueImage& image);
// The row of an entry of the same function type (code and ANSI text), -1 without one;
// `except` is a row left out of the search.
int32_t FunctionCatalogueFind(const FunctionCatalogueImage& image, const logicalnodes::FunctionTypeEntry& entry, int32_t except);
// Whether two images differ over their count and entries.
bool FunctionCatalogueDiffers(const FunctionCatalogueImage& a, const FunctionCatalogueImage& b);

// The sort keys: the radio buttons of the sort box.
constexpr int32_t kSortByCode = 32101, kSortByText = 32102, kSortByDescription = 32103, kSortByClass = 32104;
constexpr int32_t kSortAscending = 32105, kSortDescending = 32106;
// Sorts the first `count` entries (at most 4096) by the key in natural text order,
// ascending for 32105 and descending otherwise; 1 when the order changed.
int FunctionTableSort(int32_t keyControl, int32_t directionControl, int32_t count, logicalnodes::FunctionTypeEntry* entries);
